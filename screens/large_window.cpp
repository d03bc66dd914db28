#include "screens/large_window.h"

#include <algorithm>

namespace screens {

namespace {

constexpr int kScaleUnit = 240;    // the handheld's shorter side
constexpr int kSmallestScale = 2;  // what a 480-pixel handheld showed
constexpr int kLogoWidth = 231;    // the logo bitmap's width

}  // namespace

std::optional<LargeWindow> largeWindow(int width, int height) {
    if (width < LargeWindow::kLargeWindowWidth) {
        return std::nullopt;
    }
    LargeWindow large;
    large.scale = std::max(kSmallestScale, std::min(width, height) / kScaleUnit);
    large.columnWidth = kLogoWidth * large.scale;
    return large;
}

int scaledOutline(int outline, int width, int height) {
    const auto large = largeWindow(width, height);
    return large ? outline * large->scale / kSmallestScale : outline;
}

}  // namespace screens
