/*
 * Builds the picture of the desktop that is shown on screen and hands the changed rectangles to
 * the backend. Painting code reports changes through noteChanged, which shifts each change to
 * desktop coordinates and adds it to a shared list. presentChanges later either presents the main
 * window's own pixels directly, or redraws just the changed rectangles into a kept desktop bitmap
 * from the main window, its visible children and the docked window, then presents that bitmap.
 * Both paths empty the list.
 */
#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/window/presentation.h"
#include "platform/window/window_state.h"

namespace platform {

using window_state::find;
using window_state::state;
using window_state::Window;

namespace {

// Beyond this many pending rectangles, they are collapsed into one bounding box.
constexpr std::size_t kMaximumChanges = 16;

// Copies the part of the window's pixels that lies in area (main-window
// coordinates) to the composition, then its children over it, the later
// created ones on top.
void composeWindow(const Window& window, int originX, int originY, const EdgeRect& area,
                   Bitmap& target) {
    // Part of the window in desktop coordinates, cut to the area being redrawn. Children get only
    // this part as their area, so they are clipped to their parent.
    const EdgeRect own{originX, originY, originX + window.width, originY + window.height};
    const EdgeRect part = intersection(area, own);
    if (part.empty() || !window.pixels) {
        return;
    }
    const Bitmap& source = *window.pixels;
    for (int y = part.top; y < part.bottom; ++y) {
        const Pixel* from = source.row(y - originY) + (part.left - originX);
        std::copy(from, from + (part.right - part.left), target.row(y) + part.left);
    }
    for (const auto& [id, child] : state().windows) {
        if (child.parent == window.handle && (child.style & style::kVisible) != 0) {
            composeWindow(child, originX + child.x, originY + child.y, part, target);
        }
    }
}

// The desktop window: the main window with the docked window below it.
EdgeRect desktopBounds(const Window& main) {
    const Window* docked = find(state().docked);
    return {0, 0, main.width, main.height + (docked != nullptr ? docked->height : 0)};
}

// Whether the desktop is the main window's pixels as they are: no docked
// window and no child window showing over them. Those pixels are then
// presented themselves, and no composed copy of the whole window is kept.
bool mainWindowAlone(const Window& main) {
    // A docked window always forces composition, even when it is hidden.
    if (!main.pixels || find(state().docked) != nullptr) {
        return false;
    }
    return std::none_of(state().windows.begin(), state().windows.end(), [&](const auto& entry) {
        return entry.second.parent == main.handle && (entry.second.style & style::kVisible) != 0;
    });
}

}  // namespace

namespace window_state {

void noteChanged(const Window& window, const EdgeRect& rect) {
    auto& s = state();
    const Window* main = find(s.main);
    int x = 0;
    int y = 0;
    // Changes to windows that are not shown, or that have no place on the desktop, are dropped.
    if (main == nullptr || !isShown(window) || !offsetOnDesktop(window, x, y)) {
        return;
    }
    const EdgeRect moved{rect.left + x, rect.top + y, rect.right + x, rect.bottom + y};
    const EdgeRect clipped = intersection(moved, desktopBounds(*main));
    if (clipped.empty()) {
        return;
    }
    // A change already covered by a pending rectangle adds nothing.
    for (EdgeRect& known : s.changed) {
        if (intersection(known, clipped) == clipped) {
            return;
        }
    }
    s.changed.push_back(clipped);
    // For example, a 17th rectangle turns the list into one box that spans all 17.
    if (s.changed.size() > kMaximumChanges) {
        EdgeRect all = s.changed.front();
        for (const EdgeRect& r : s.changed) {
            all = boundingBox(all, r);
        }
        s.changed.assign(1, all);
    }
}

void presentChanges() {
    auto& s = state();
    const Window* main = find(s.main);
    if (main == nullptr) {
        return;
    }
    if (mainWindowAlone(*main)) {
        // The kept composition is dropped, so the next composed present starts from a new bitmap
        // and redraws everything.
        s.composed.reset();
        if (s.changed.empty()) {
            return;
        }
        // Moved out before presenting, so any change noted meanwhile goes into a fresh list.
        const auto changed = std::move(s.changed);
        s.changed.clear();
        backend().present(*main->pixels, changed);
        return;
    }
    const EdgeRect desktop = desktopBounds(*main);
    // A new or resized desktop needs a new bitmap, and all of it must be drawn. The max(1, ...)
    // keeps the size at 1x1 or more when the main window is empty.
    if (!s.composed || s.composed->width() != std::max(1, desktop.right) ||
        s.composed->height() != std::max(1, desktop.bottom)) {
        s.composed = Bitmap::create(std::max(1, desktop.right), std::max(1, desktop.bottom),
                                    Bitmap::kDisplayDepth);
        if (!s.composed) {
            return;
        }
        // A fresh bitmap holds nothing yet, so the whole desktop replaces the pending list.
        s.changed.assign(1, desktop);
    }
    if (s.changed.empty()) {
        return;
    }
    const Window* docked = find(s.docked);
    for (const EdgeRect& rect : s.changed) {
        // The main window is drawn first so that the docked window, at its own desktop position,
        // lands over any overlap.
        composeWindow(*main, 0, 0, rect, *s.composed);
        if (docked != nullptr && (docked->style & style::kVisible) != 0) {
            composeWindow(*docked, docked->x, docked->y, rect, *s.composed);
        }
    }
    const auto changed = std::move(s.changed);
    s.changed.clear();
    backend().present(*s.composed, changed);
}

}  // namespace window_state

// Brings the screen up to date first, so the bitmap returned matches what was just presented.
const Bitmap* composedMainWindow() {
    window_state::presentChanges();
    if (state().composed) {
        return state().composed.get();
    }
    // When nothing is composed, the main window's own pixels are the desktop.
    const Window* main = find(state().main);
    return main != nullptr ? main->pixels.get() : nullptr;
}

void resetWindowSystem() {
    window_state::reset();
}

}  // namespace platform
