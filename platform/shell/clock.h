#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since the program started: real time unless a backend with a
// clock of its own (the headless one's virtual clock) has taken over.
std::uint32_t tickCount();
void setClockSource(std::function<std::uint32_t()> source);

}  // namespace platform
