#pragma once

#include <cstdint>

namespace platform {

// Milliseconds since the program started: real time with the sdl backend,
// the virtual clock with the headless one.
std::uint32_t tickCount();

}  // namespace platform
