/*
 * Keeps each window's timers in the shared window state and decides which timer fires next. Due
 * times are tick counts that wrap around. Ties between equal due times are broken by an order
 * number that is renewed whenever a timer is set or fires. The message loop calls takeDueTimer for
 * one timer message at a time, and nextTimerDue to know how long it may wait.
 */
#include <algorithm>
#include <cstdint>

#include "platform/shell/clock.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

using window_state::state;
using window_state::Timer;

namespace {

// Tick counts wrap after 49 days; compare them as a signed difference.
bool notLater(std::uint32_t a, std::uint32_t b) {
    // For example, a = 5 just after wrapping and b = 0xFFFFFFF0 give a - b = 21, which is
    // positive, so a counts as later.
    return static_cast<std::int32_t>(a - b) <= 0;
}

bool firesBefore(const Timer& a, const Timer& b) {
    if (a.due != b.due) {
        return notLater(a.due, b.due);
    }
    // A timer set or fired more recently waits behind others with the same due time, so such
    // timers take turns.
    return a.order < b.order;
}

Timer* earliest() {
    Timer* best = nullptr;
    for (Timer& timer : state().timers) {
        if (best == nullptr || firesBefore(timer, *best)) {
            best = &timer;
        }
    }
    return best;
}

}  // namespace

std::uint32_t setTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMilliseconds) {
    // An id of 0 is refused, and the 0 returned means failure.
    if (id == 0 || !isWindow(window)) {
        return 0;
    }
    auto& s = state();
    // A zero period becomes 1 ms.
    const std::uint32_t period = std::max<std::uint32_t>(1, periodMilliseconds);
    const std::uint32_t due = tickCount() + period;
    for (Timer& timer : s.timers) {
        // Setting an existing window and id pair restarts that timer instead of adding a second
        // one.
        if (timer.window == window && timer.id == id) {
            timer.period = period;
            timer.due = due;
            timer.order = s.nextTimerOrder++;
            return id;
        }
    }
    s.timers.push_back({window, id, period, due, s.nextTimerOrder++});
    return id;
}

bool killTimer(WindowHandle window, std::uint32_t id) {
    auto& timers = state().timers;
    const auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& timer) {
        return timer.window == window && timer.id == id;
    });
    if (it == timers.end()) {
        return false;
    }
    timers.erase(it);
    return true;
}

namespace window_state {

bool nextTimerDue(std::uint32_t& due) {
    const Timer* timer = earliest();
    if (timer == nullptr) {
        return false;
    }
    due = timer->due;
    return true;
}

bool takeDueTimer(std::uint32_t now, Message& message) {
    Timer* timer = earliest();
    if (timer == nullptr || !notLater(timer->due, now)) {
        return false;
    }
    message = {timer->window, message::kTimer, timer->id, 0};
    // One message per due time; a timer left far behind (the program was
    // busy) skips the ticks it missed instead of firing them in a burst.
    timer->due += timer->period;
    if (notLater(timer->due, now)) {
        // For example, with period 100, due 1000 and now 1350, the due time becomes 1100, which is
        // still past, so it is set to 1450.
        timer->due = now + timer->period;
    }
    timer->order = state().nextTimerOrder++;
    return true;
}

void killWindowTimers(WindowHandle window) {
    auto& timers = state().timers;
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [&](const Timer& timer) { return timer.window == window; }),
                 timers.end());
}

}  // namespace window_state

}  // namespace platform
