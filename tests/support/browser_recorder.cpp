/*
 * Makes a FIFO and a shell script in a temporary folder, points BROWSER at the script for the
 * object's lifetime, and in the destructor restores the earlier value or unsets it. Each run of
 * the script writes its first argument and a newline into the FIFO. nextAddress reads that back
 * line by line, keeping partial reads in pending_ between calls.
 */
#include "tests/support/browser_recorder.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace test_support {

BrowserRecorder::BrowserRecorder() {
    const std::filesystem::path pipe = folder_.path() / "addresses";
    const std::filesystem::path script = folder_.path() / "browser";
    if (::mkfifo(pipe.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make the browser's pipe");
    }
    // The read end comes first: a non-blocking write-only open of a FIFO fails while no reader has
    // it open, while a non-blocking read-only open succeeds without a writer.
    reading_ = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    keepOpen_ = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" << pipe.string() << "'\n";
    // Owner read, write and execute, so the script can be started as the browser.
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    if (reading_ < 0 || keepOpen_ < 0) {
        throw std::runtime_error("cannot open the browser's pipe");
    }
    // Saved so the destructor can put the caller's value back.
    if (const char* browser = std::getenv("BROWSER")) {
        savedBrowser_ = browser;
    }
    ::setenv("BROWSER", script.c_str(), 1);
}

BrowserRecorder::~BrowserRecorder() {
    if (savedBrowser_) {
        ::setenv("BROWSER", savedBrowser_->c_str(), 1);
    } else {
        ::unsetenv("BROWSER");
    }
    ::close(reading_);
    ::close(keepOpen_);
}

std::optional<std::string> BrowserRecorder::nextAddress(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
        // A complete line already buffered is returned without polling, so several addresses from
        // one read come out one per call.
        if (const auto end = pending_.find('\n'); end != std::string::npos) {
            std::string address = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return address;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd waiting{reading_, POLLIN, 0};
        // Returns nothing once the deadline passes or poll times out; a read without a newline
        // loops to wait for the rest.
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) <= 0) {
            return std::nullopt;
        }
        char buffer[512];
        const ssize_t got = ::read(reading_, buffer, sizeof buffer);
        if (got > 0) {
            pending_.append(buffer, static_cast<std::size_t>(got));
        }
    }
}

}  // namespace test_support
