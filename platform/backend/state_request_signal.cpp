/*
 * SIGUSR1 reaches the main loop the same way as the shutdown signals: the handler writes a byte to
 * a non-blocking pipe, and the watched read end runs onRequest.
 */
#include "platform/backend/state_request_signal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/backend/wake_sources.h"

namespace platform {

namespace {

std::array<int, 2> requestPipe{-1, -1};

extern "C" void onStateRequestSignal(int) {
    // write may change errno, so it is saved and restored to let the interrupted code see its own
    // value.
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = write(requestPipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

void installStateRequestSignal(std::function<void()> onRequest) {
    // Only the first call installs; a later onRequest is discarded.
    if (requestPipe[0] >= 0) {
        return;
    }
    if (pipe2(requestPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        requestPipe = {-1, -1};
        return;
    }
    // Requests that come together are answered once: the answer is the same.
    watchDescriptor(requestPipe[0], [onRequest = std::move(onRequest)] {
        char buffer[64];
        while (read(requestPipe[0], buffer, sizeof buffer) > 0) {
        }
        onRequest();
    });
    struct sigaction action {};
    action.sa_handler = onStateRequestSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGUSR1, &action, nullptr);
}

}  // namespace platform
