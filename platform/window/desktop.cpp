/*
 * Lays out the desktop as the main window with an optional docked window below it, and keeps the
 * screen size the game sees equal to that desktop. The shared window state holds the docked handle
 * and its height at 96 dpi. setDesktopSize sets the screen size first, because the docked height
 * is scaled by the dpi that is derived from the screen size. It then splits the height between the
 * two windows.
 */
#include <algorithm>

#include "platform/window/screen_metrics.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

using window_state::find;
using window_state::state;
using window_state::Window;

namespace {

// The docked window's height on a desktop of that height: its height at
// 96 dpi scaled like the game's fonts, never more than the desktop.
int dockedHeightFor(int desktopHeight) {
    // For example, 26 pixels at 96 dpi on a 480x640 desktop (192 dpi) becomes 52 pixels.
    const int height = state().dockedHeightAt96Dpi * verticalDpi() / 96;
    return std::clamp(height, 0, std::max(0, desktopHeight));
}

}  // namespace

namespace window_state {

void fitDesktopToMainWindow() {
    const Window* main = find(state().main);
    if (main == nullptr) {
        return;
    }
    const Window* docked = find(state().docked);
    const int dockedHeight = docked != nullptr ? docked->height : 0;
    // The screen grows to fit the windows, rather than the windows shrinking to fit the screen.
    setScreenSize({main->width, main->height + dockedHeight});
    if (docked != nullptr &&
        (docked->x != 0 || docked->y != main->height || docked->width != main->width)) {
        moveWindow(docked->handle, 0, main->height, main->width, dockedHeight, false);
    }
}

void undock() {
    auto& s = state();
    s.docked = {};
    s.dockedHeightAt96Dpi = 0;
    if (find(s.main) != nullptr) {
        const ScreenSize screen = screenSize();
        // The main window takes the whole screen size last set, with no strip kept for the docked
        // window.
        moveWindow(s.main, 0, 0, screen.width, screen.height, true);
    }
}

}  // namespace window_state

void setDesktopSize(int width, int height) {
    const auto& s = state();
    if (find(s.main) == nullptr) {
        return;
    }
    // The resolution the docked window's height follows is the new desktop's.
    setScreenSize({width, height});
    int dockedHeight = 0;
    if (find(s.docked) != nullptr) {
        dockedHeight = dockedHeightFor(height);
        // The docked strip sits at the bottom, and the main window gets the height that is left.
        moveWindow(s.docked, 0, height - dockedHeight, width, dockedHeight, false);
    }
    moveWindow(s.main, 0, 0, width, height - dockedHeight, true);
}

bool dockBelowMainWindow(WindowHandle handle, int heightAt96Dpi) {
    auto& s = state();
    const Window* window = find(handle);
    // Rejects child windows, the main window itself, calls made before a main window exists, a
    // second docked window and negative heights. Docking the same window again is allowed and
    // updates its height.
    if (window == nullptr || window->parent || handle == s.main || find(s.main) == nullptr ||
        (s.docked && s.docked != handle) || heightAt96Dpi < 0) {
        return false;
    }
    s.docked = handle;
    s.dockedHeightAt96Dpi = heightAt96Dpi;
    const ScreenSize screen = screenSize();
    // Lays the windows out again on the current screen, now including the docked strip.
    setDesktopSize(screen.width, screen.height);
    return true;
}

WindowHandle dockedWindow() {
    return state().docked;
}

}  // namespace platform
