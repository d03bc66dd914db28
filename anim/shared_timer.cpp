#include "anim/shared_timer.h"

#include <algorithm>
#include <vector>

#include "platform/shell/random.h"
#include "platform/window/window_system.h"

namespace anim {

namespace {

struct LiveTimer {
    platform::WindowHandle window;
    std::uint32_t id;
};

// Every shared timer that holds a platform timer, so that two of them on one
// window never draw the same identifier (the second would restart the first).
// The list is never destroyed: a display connection that dies makes the
// process exit from inside the message loop, and the screens then release
// their timers while other static objects are already gone.
std::vector<LiveTimer>& liveTimers() {
    static auto* const timers = new std::vector<LiveTimer>;
    return *timers;
}

bool inUse(platform::WindowHandle window, std::uint32_t id) {
    const auto& timers = liveTimers();
    return std::any_of(timers.begin(), timers.end(), [&](const LiveTimer& timer) {
        return timer.window == window && timer.id == id;
    });
}

void forget(platform::WindowHandle window, std::uint32_t id) {
    auto& timers = liveTimers();
    std::erase_if(timers,
                  [&](const LiveTimer& timer) { return timer.window == window && timer.id == id; });
}

}  // namespace

SharedTimer::~SharedTimer() {
    if (id_ != 0) {
        platform::killTimer(window_, id_);
        forget(window_, id_);
    }
}

int SharedTimer::acquire(platform::WindowHandle window, int periodMilliseconds) {
    if (id_ == 0) {
        window_ = window;
        std::uint32_t candidate = 0;
        do {
            candidate = static_cast<std::uint32_t>(platform::drawRandom());
        } while (candidate == 0 || inUse(window, candidate));
        id_ = platform::setTimer(window, candidate,
                                 static_cast<std::uint32_t>(std::max(periodMilliseconds, 0)));
        if (id_ != 0) {
            liveTimers().push_back({window, id_});
        }
    }
    ++users_;
    return 0;
}

int SharedTimer::release() {
    if (id_ == 0) {
        return 0;
    }
    if (--users_ == 0) {
        platform::killTimer(window_, id_);
        forget(window_, id_);
        id_ = 0;
    }
    return 0;
}

}  // namespace anim
