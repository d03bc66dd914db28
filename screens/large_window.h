#pragma once

#include <optional>

namespace screens {

// The screens were drawn for handheld screens of 240 to 640 pixels. A window
// from kLargeWindowWidth wide on is laid out as such a screen scaled up, in
// step with the text (whose size follows the window's shorter side): by the
// number of 240-pixel units in that side, at least 2. Lists and tables then
// keep to a centred column as wide as the game's logo at that scale, rather
// than stretching across the whole window.
struct LargeWindow {
    static constexpr int kLargeWindowWidth = 720;

    int scale = 2;
    int columnWidth = 0;
};

// Nothing for a window of a handheld's size.
std::optional<LargeWindow> largeWindow(int width, int height);

// A text outline of `outline` pixels as a 480-pixel handheld drew it, kept
// in proportion with the text in a large window; unchanged otherwise.
int scaledOutline(int outline, int width, int height);

}  // namespace screens
