#pragma once

#include <cstdint>

namespace platform {

// Turns desktop input into the window messages the game reads. Both
// backends (and the script runner) go through these, so input reaches the
// game the same way whatever produced it.

// A left-button or pointer message (down, move, up) at a point of the
// desktop window. It goes to the deepest visible window under the point
// (the main window, a child, or the docked soft-key bar), or to the
// window that took the button down until the button is up again; wParam is
// 1 while the button is held.
void postMouseInput(std::uint32_t message, int x, int y);
// A wheel turn at a point of the desktop window: delta is 120 per notch,
// positive away from the user (towards the top of a page). The window under
// the point gets message::kMouseWheel with the delta as the signed high half
// of wParam and the point in its client coordinates.
void postWheelInput(int x, int y, int delta);
// A key message to the focused window, or to the main window; the soft keys
// go to the soft-key bar while one is docked.
void postKeyInput(std::uint32_t message, std::uint32_t key);
// The gamepad became, or stopped being, the input in use (a press of a mouse
// button, a finger or the wheel ends it): the player aims with the cursor of
// keys-only play while it is. A change repaints the main window, so the
// cursor shows or goes at once.
void useGamepad(bool inUse);
// Focus gained or lost: activate with wParam = state | minimised << 16.
void postActivation(bool active, bool minimised);
// The desktop changed the size of the program's window: the main window
// (and the soft-key bar below it, if there is one) share the new size.
void resizeMainWindow(int width, int height);
// The desktop asks the program to close its main window.
void requestClose();

}  // namespace platform
