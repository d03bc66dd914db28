#pragma once

#include <functional>

namespace platform {

// SIGUSR1 asks a running game what it shows: onRequest runs on the
// user-interface thread, in queue order, like any other input. Tests and
// tools outside the process read a real window's game through it.
void installStateRequestSignal(std::function<void()> onRequest);

}  // namespace platform
