#pragma once

namespace platform {

// What the game calls the screen is the main window's client area. The
// window system keeps these up to date; tests may set them directly.
struct ScreenSize {
    int width = 480;
    int height = 640;
};

ScreenSize screenSize();
void setScreenSize(ScreenSize size);

// The vertical resolution the game's point sizes are converted with:
// 96 x (shorter side of the screen) / 240, never below 96. The game was
// drawn for 240-pixel screens at 96 dpi and 480-pixel screens at 192 dpi.
int verticalDpi();

}  // namespace platform
