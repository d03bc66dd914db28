#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/test_pack.h"

namespace test_support {

// Stands in for the web browser while it exists: $BROWSER names a small
// script that hands the address it was started with back to the test
// through a pipe. The browser runs detached, so the test waits for it on the
// pipe rather than for a fixed time.
class BrowserRecorder {
public:
    BrowserRecorder();
    ~BrowserRecorder();
    BrowserRecorder(const BrowserRecorder&) = delete;
    BrowserRecorder& operator=(const BrowserRecorder&) = delete;

    // The address the next browser start was given, or nothing when no
    // browser starts within the time.
    [[nodiscard]] std::optional<std::string> nextAddress(
        std::chrono::milliseconds within = std::chrono::seconds(20));

private:
    TemporaryFolder folder_;
    std::optional<std::string> savedBrowser_;
    int reading_ = -1;
    int keepOpen_ = -1;  // a writer of our own, so that the pipe never reports its end
    std::string pending_;
};

}  // namespace test_support
