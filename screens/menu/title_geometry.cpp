/*
 * Works out where the title logo starts and lands, at what zoom, and how much room the list keeps
 * below it.
 */
#include "screens/menu/title_geometry.h"

#include "screens/large_window.h"

namespace screens {

namespace {

constexpr double kZoomInFrom = 3.0;

}  // namespace

TitleGeometry titleGeometry(int screenWidth, int screenHeight, int logoWidth, int logoHeight) {
    TitleGeometry title;
    // Without a large window, the list clears only the logo's unscaled height.
    title.listClearance = logoHeight;
    if (screenWidth > 2 * logoWidth) {
        title.zoomEnd = 2.0;
    }
    // A large window's scale overrides the doubled zoom of a wide screen.
    const auto large = largeWindow(screenWidth, screenHeight);
    if (large) {
        title.zoomEnd = large->scale;
    }
    title.zoomStart = kZoomInFrom * title.zoomEnd;
    const int finalWidth = static_cast<int>(logoWidth * title.zoomEnd);
    const int finalHeight = static_cast<int>(logoHeight * title.zoomEnd);
    const int startWidth = static_cast<int>(logoWidth * title.zoomStart);
    const int startHeight = static_cast<int>(logoHeight * title.zoomStart);
    // For example, a 480-wide screen and a 100-wide logo at zoom 2 give finalWidth 200 and finalX
    // 140; the start width is 600, so startX = 140 − 200 = −60.
    title.finalX = (screenWidth - finalWidth) / 2;
    // The same centre as the landed logo.
    title.startX = title.finalX - (startWidth - finalWidth) / 2;
    // For a logo 50 high at zoom 2, the final height is 100 and the start height is 300, so startY
    // = 44 − 100 = −56.
    title.startY = TitleGeometry::kLandingY - (startHeight - finalHeight) / 2;
    if (large) {
        title.listClearance = TitleGeometry::kRestingY + finalHeight;
        title.listWidthLimit = finalWidth;
    }
    return title;
}

}  // namespace screens
