/*
 * Gives milliseconds since static initialisation from a steady clock, or asks an installed source
 * instead. The count is cut to 32 bits, so it wraps after about 49.7 days.
 */
#include "platform/shell/clock.h"

#include <chrono>

namespace platform {

namespace {

const auto programStart = std::chrono::steady_clock::now();
std::function<std::uint32_t()> clockSource;

}  // namespace

std::uint32_t tickCount() {
    if (clockSource) {
        return clockSource();
    }
    const auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

// An empty function given here brings back the real clock.
void setClockSource(std::function<std::uint32_t()> source) {
    clockSource = std::move(source);
}

}  // namespace platform
