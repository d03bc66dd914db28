#pragma once

namespace screens {

// The title's path: the logo zooms in from zoomStart around the centre of
// where it lands (horizontally centred, top at kLandingY), fading in, holds,
// then slides up to kRestingY. Wide screens show it at twice the size, large
// windows at their scale (see large_window.h).
//
// On a handheld's screen the list is centred below the logo's unscaled
// height and nothing limits its width; in a large window it keeps clear of
// the logo as shown and is no wider than it.
struct TitleGeometry {
    static constexpr int kLandingY = 44;
    static constexpr int kRestingY = 4;

    double zoomStart = 3.0;
    double zoomEnd = 1.0;
    int startX = 0;
    int startY = 0;
    int finalX = 0;
    int listClearance = 0;   // the list is centred in the space below this
    int listWidthLimit = 0;  // 0: no limit
};

TitleGeometry titleGeometry(int screenWidth, int screenHeight, int logoWidth, int logoHeight);

}  // namespace screens
