/*
 * The signal handler only writes a byte to a non-blocking pipe whose read end is watched by the
 * wake sources; the main loop then drains the pipe and posts the close.
 */
#include "platform/backend/shutdown_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/backend/input_events.h"
#include "platform/backend/wake_sources.h"

namespace platform {

namespace {

std::array<int, 2> signalPipe{-1, -1};

extern "C" void onShutdownSignal(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe drops the byte instead of blocking, and the bytes already there still wake the
    // loop.
    [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void drainAndClose() {
    char buffer[64];
    // Reading until the pipe is empty turns a burst of signals into one close.
    while (read(signalPipe[0], buffer, sizeof buffer) > 0) {
    }
    requestClose();
}

}  // namespace

void installShutdownSignals() {
    if (signalPipe[0] >= 0) {
        return;
    }
    if (pipe2(signalPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe = {-1, -1};
        return;
    }
    watchDescriptor(signalPipe[0], drainAndClose);
    struct sigaction action {};
    action.sa_handler = onShutdownSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

}  // namespace platform
