/*
 * Tracks what each window needs painted and turns the painting done into changes on the desktop.
 * invalidateRect adds to a window's update region. Each paint message served by beginPaint takes
 * only the region's oldest part, so the remaining parts bring further paint messages. endPaint and
 * lent contexts report the painted area through noteChanged, so that the next present shows it.
 */
#include "platform/raster/device_context.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

using window_state::find;
using window_state::state;

bool invalidateRect(WindowHandle handle, const EdgeRect* rect) {
    window_state::Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    const EdgeRect client{0, 0, window->width, window->height};
    // A null rect means the whole client area. Either way the rectangle is clipped to the client
    // area.
    window->update.add(rect ? *rect : client, client);
    return true;
}

bool getUpdateRect(WindowHandle handle, EdgeRect& rect) {
    const window_state::Window* window = find(handle);
    // Only the part the next beginPaint will hand out is reported, not the union of all parts.
    rect = window ? window->update.first() : EdgeRect{};
    return !rect.empty();
}

bool updateWindow(WindowHandle handle) {
    window_state::Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    while (window != nullptr && !window->update.empty()) {
        const auto before = window->update.parts();
        sendMessage(handle, message::kPaint, 0, 0);
        // Looked up again because the window procedure may have destroyed the window.
        window = find(handle);
        // A procedure that leaves its region as it was would be asked again
        // for ever; what it did not paint is given up.
        if (window != nullptr && window->update.parts() == before) {
            window->update.clear();
        }
    }
    return true;
}

bool beginPaint(WindowHandle handle, PaintSession& session) {
    window_state::Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    auto context = DeviceContext::createForWindow(handle, window->pixels.get());
    if (!context) {
        return false;
    }
    // Empties that part of the region even when the window procedure draws nothing into it.
    session.area = window->update.takeFirst();
    session.context = context.release();
    return true;
}

void endPaint(WindowHandle handle, PaintSession& session) {
    if (const window_state::Window* window = find(handle)) {
        // The part that was handed out is assumed painted and is marked for the next present.
        window_state::noteChanged(*window, session.area);
    }
    releaseWindowContext(handle, session.context);
    session.context = nullptr;
}

DeviceContext* getWindowContext(WindowHandle handle) {
    const window_state::Window* window = find(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // Whatever is drawn through a lent context is not tracked, so the whole
    // window counts as changed.
    window_state::noteChanged(*window, {0, 0, window->width, window->height});
    return DeviceContext::createForWindow(handle, window->pixels.get()).release();
}

DeviceContext* getScreenContext() {
    return getWindowContext(state().main);
}

void releaseScreenContext(DeviceContext* context) {
    if (context != nullptr) {
        releaseWindowContext(context->window(), context);
    }
}

}  // namespace platform
