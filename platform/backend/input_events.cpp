/*
 * Converts desktop input into messages posted to the game's windows. Pointer input is hit-tested
 * from the docked strip or the main window down to the deepest visible child, with the point
 * shifted into each level's client coordinates. While the left button is held, pointer messages go
 * instead to the window that took the press. That capture is file-level state shared by every
 * postMouseInput call, and only a left-button up releases it.
 */
#include "platform/backend/input_events.h"

#include "platform/shell/device.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

using window_state::find;
using window_state::state;
using window_state::Window;

namespace {

// The capture is set by a left-button down and cleared by the up; buttonHeld alone decides whether
// it applies.
WindowHandle buttonCapture;
bool buttonHeld = false;

// x goes in the low 16 bits and y in the high 16: (3, 2) packs to 0x00020003, and a negative x
// such as -1 keeps its low half, 0xFFFF.
LParam packPoint(int x, int y) {
    return static_cast<LParam>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                               ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}

// The deepest visible child of window containing the point; x and y become
// that window's client coordinates. Later children lie on top.
WindowHandle windowAt(WindowHandle handle, int& x, int& y) {
    for (auto it = state().windows.rbegin(); it != state().windows.rend(); ++it) {
        const Window& child = it->second;
        // A point outside every visible child stays with handle in its coordinates; a hit on a
        // child at (10, 20) with the point (15, 30) recurses with (5, 10).
        if (child.parent == handle && (child.style & style::kVisible) != 0 && x >= child.x &&
            y >= child.y && x < child.x + child.width && y < child.y + child.height) {
            x -= child.x;
            y -= child.y;
            return windowAt(child.handle, x, y);
        }
    }
    return handle;
}

// Where the window's client area lies in main-window coordinates.
void originOf(WindowHandle handle, int& x, int& y) {
    x = 0;
    y = 0;
    // An unknown handle leaves the origin at 0, 0.
    if (const Window* window = find(handle)) {
        window_state::offsetOnDesktop(*window, x, y);
    }
}

// The window under a desktop point: the docked window's strip, or the main
// window; x and y become that window's client coordinates.
WindowHandle desktopWindowAt(int& x, int& y) {
    const Window* docked = find(state().docked);
    if (docked != nullptr && (docked->style & style::kVisible) != 0 && x >= docked->x &&
        y >= docked->y && x < docked->x + docked->width && y < docked->y + docked->height) {
        x -= docked->x;
        y -= docked->y;
        return windowAt(docked->handle, x, y);
    }
    return windowAt(mainWindow(), x, y);
}

bool isSoftKey(std::uint32_t key) {
    return key == key::kLeftSoftKey || key == key::kRightSoftKey;
}

}  // namespace

void postMouseInput(std::uint32_t id, int x, int y) {
    const WindowHandle main = mainWindow();
    if (!main) {
        return;
    }
    WindowHandle target;
    // If the capturing window is gone, the point is hit-tested as if no button were held.
    if (buttonHeld && isWindow(buttonCapture)) {
        int originX = 0;
        int originY = 0;
        originOf(buttonCapture, originX, originY);
        target = buttonCapture;
        x -= originX;
        y -= originY;
    } else {
        target = desktopWindowAt(x, y);
    }
    if (id == message::kLeftButtonDown) {
        useGamepad(false);
        buttonHeld = true;
        buttonCapture = target;
    } else if (id == message::kLeftButtonUp) {
        buttonHeld = false;
        buttonCapture = {};
    }
    // wParam 1 marks a press or a drag; a move with no button held, and every up, carries 0.
    const WParam flags =
        (id == message::kLeftButtonDown || (id == message::kMouseMove && buttonHeld)) ? 1 : 0;
    postMessage(target, id, flags, packPoint(x, y));
}

void postWheelInput(int x, int y, int delta) {
    if (!mainWindow() || delta == 0) {
        return;
    }
    useGamepad(false);
    const WindowHandle target = desktopWindowAt(x, y);
    // delta keeps only its low 16 bits, in the high half of wParam: -120 becomes 0xFF88 there.
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(delta));
    postMessage(target, message::kMouseWheel, static_cast<WParam>(high << 16), packPoint(x, y));
}

void postKeyInput(std::uint32_t id, std::uint32_t key) {
    // The soft keys belong to the soft-key bar while there is one, whichever
    // window has the focus, as the handheld's shell took them.
    const WindowHandle docked = dockedWindow();
    const WindowHandle focus = focusedWindow();
    WindowHandle target = isWindow(focus) ? focus : mainWindow();
    if (isSoftKey(key) && isWindow(docked)) {
        target = docked;
    }
    if (target) {
        postMessage(target, id, key, 0);
    }
}

void useGamepad(bool inUse) {
    if (inUse == gamepadInUse()) {
        return;
    }
    setGamepadInUse(inUse);
    if (const WindowHandle main = mainWindow()) {
        invalidateRect(main, nullptr);
    }
}

void postActivation(bool active, bool minimised) {
    if (const WindowHandle main = mainWindow()) {
        postMessage(main, message::kActivate,
                    static_cast<WParam>((active ? 1u : 0u) | ((minimised ? 1u : 0u) << 16)), 0);
    }
}

void resizeMainWindow(int width, int height) {
    setDesktopSize(width, height);
}

void requestClose() {
    if (const WindowHandle main = mainWindow()) {
        postMessage(main, message::kClose, 0, 0);
    }
}

}  // namespace platform
