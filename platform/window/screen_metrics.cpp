/*
 * Holds the screen size as one shared value, from which the game's vertical dpi is derived.
 */
#include "platform/window/screen_metrics.h"

#include <algorithm>

namespace platform {

namespace {

ScreenSize currentSize;

}  // namespace

ScreenSize screenSize() {
    return currentSize;
}

void setScreenSize(ScreenSize size) {
    currentSize = size;
}

int verticalDpi() {
    const int shorter = std::min(currentSize.width, currentSize.height);
    // For example, 480x640 gives 192, while 240x320 and anything smaller give 96.
    return std::max(96, 96 * shorter / 240);
}

}  // namespace platform
