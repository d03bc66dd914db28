#pragma once

#include <cstdint>

#include "platform/window/window_handle.h"

namespace anim {

// One window timer shared by every animation (and the countdown) that runs
// on it. The platform timer exists while anybody holds it; the first
// acquirer's period stays its period for that whole time.
class SharedTimer {
public:
    SharedTimer() = default;
    SharedTimer(const SharedTimer&) = delete;
    SharedTimer& operator=(const SharedTimer&) = delete;
    // Kills a platform timer still held, so none outlives its owner.
    ~SharedTimer();

    // Creates the platform timer when none exists, with an identifier that
    // no other live shared timer of that window uses. Always 0.
    int acquire(platform::WindowHandle window, int periodMilliseconds);
    // Drops one user; the last one kills the platform timer. Nothing happens
    // while no platform timer exists. Always 0.
    int release();

    int users() const { return users_; }
    // The identifier timer messages carry; 0 while no platform timer exists.
    std::uint32_t id() const { return id_; }
    platform::WindowHandle window() const { return window_; }

private:
    int users_ = 0;
    std::uint32_t id_ = 0;
    platform::WindowHandle window_;
};

}  // namespace anim
