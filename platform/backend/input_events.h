#pragma once

#include <cstdint>

namespace platform {

// Turns desktop input into the window messages the game reads. Both
// backends (and the script runner) go through these, so input reaches the
// game the same way whatever produced it.

// A left-button or pointer message (down, move, up) at a point of the main
// window. It goes to the deepest visible child under the point, or to the
// window that took the button down until the button is up again; wParam is
// 1 while the button is held.
void postMouseInput(std::uint32_t message, int x, int y);
// A key message to the focused window, or to the main window.
void postKeyInput(std::uint32_t message, std::uint32_t key);
// Focus gained or lost: activate with wParam = state | minimised << 16.
void postActivation(bool active, bool minimised);
// The desktop changed the size of the main window's client area.
void resizeMainWindow(int width, int height);
// The desktop asks the program to close its main window.
void requestClose();

}  // namespace platform
