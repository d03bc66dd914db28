#include <optional>

#include "platform/backend/backend.h"
#include "platform/shell/clock.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

using window_state::find;
using window_state::state;

LResult sendMessage(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    const window_state::Window* target = find(window);
    if (target == nullptr) {
        return 0;
    }
    return target->procedure(window, id, wParam, lParam);
}

bool postMessage(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    if (window && !isWindow(window)) {
        return false;
    }
    state().posted.push_back({window, id, wParam, lParam});
    return true;
}

void postQuitMessage(int exitCode) {
    state().quitPosted = true;
    state().quitCode = exitCode;
}

// Posted messages come first, then the quit message, then a paint for the
// first window (in creation order) with something to paint, then timers.
bool peekMessage(Message& message) {
    auto& s = state();
    while (!s.posted.empty()) {
        message = s.posted.front();
        s.posted.pop_front();
        // Messages for a window destroyed after they were posted are dropped.
        if (!message.window || isWindow(message.window)) {
            return true;
        }
    }
    if (s.quitPosted) {
        s.quitPosted = false;
        message = {WindowHandle{}, message::kQuit, static_cast<WParam>(s.quitCode), 0};
        return true;
    }
    for (const auto& [id, window] : s.windows) {
        if (!window.update.empty() && window_state::isShown(window)) {
            message = {window.handle, message::kPaint, 0, 0};
            return true;
        }
    }
    return window_state::takeDueTimer(tickCount(), message);
}

bool getMessage(Message& message) {
    for (;;) {
        if (peekMessage(message)) {
            return message.id != message::kQuit;
        }
        window_state::presentChanges();
        std::uint32_t due = 0;
        std::optional<std::uint32_t> deadline;
        if (window_state::nextTimerDue(due)) {
            deadline = due;
        }
        backend().waitForEvents(deadline);
    }
}

// The game only reads key codes, so no character messages are made.
void translateMessage(const Message&) {}

LResult dispatchMessage(const Message& message) {
    return sendMessage(message.window, message.id, message.wParam, message.lParam);
}

LResult defaultWindowProcedure(WindowHandle window, std::uint32_t id, WParam wParam,
                               LParam lParam) {
    switch (id) {
        case message::kMouseWheel: {
            // A wheel turn nobody scrolls with goes to the parent, so that
            // a page scrolls wherever the pointer is over it.
            const window_state::Window* child = find(window);
            if (child == nullptr || !child->parent) {
                return 0;
            }
            const auto point = static_cast<std::uint32_t>(lParam);
            const int x = static_cast<std::int16_t>(point & 0xFFFF) + child->x;
            const int y = static_cast<std::int16_t>(point >> 16) + child->y;
            const auto moved = (static_cast<std::uint32_t>(x) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16);
            return sendMessage(child->parent, id, wParam, static_cast<LParam>(moved));
        }
        case message::kClose:
            destroyWindow(window);
            return 0;
        case message::kPaint: {
            // A window that does not paint is still validated, or its paint
            // message would come back for ever.
            PaintSession session;
            if (beginPaint(window, session)) {
                endPaint(window, session);
            }
            return 0;
        }
        default:
            return 0;
    }
}

}  // namespace platform
