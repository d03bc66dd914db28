#pragma once

namespace platform {

// SIGINT and SIGTERM close the main window through the message queue, so the
// program shuts down in its normal order. Nothing happens inside the signal
// handler but a write to a pipe that the main loop watches.
void installShutdownSignals();

}  // namespace platform
