#pragma once

#include <functional>

namespace platform {

// Descriptors the program waits on besides its input: the pipe that signals
// write to and the socket a second copy talks to. Each has a handler that
// runs on the user-interface thread when the descriptor becomes readable.
void watchDescriptor(int descriptor, std::function<void()> onReadable);
void unwatchDescriptor(int descriptor);
// Waits up to timeoutMilliseconds (-1: without limit, 0: not at all) for a
// watched descriptor and runs the handlers of those that are readable.
// Without any watched descriptor a wait without limit returns at once.
void pollWakeSources(int timeoutMilliseconds);

}  // namespace platform
