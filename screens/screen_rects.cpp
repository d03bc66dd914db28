/*
 * Converts the program's x, y, width and height rectangles to the window system's edge rectangles
 * and tests whether a point lies inside one.
 */
#include "screens/screen_rects.h"

#include "platform/window/window_system.h"

namespace screens {

void invalidateRect(const gfx::Rect& rect, platform::WindowHandle window) {
    // E.g. {10, 20, 30, 40} becomes left 10, top 20, right 40, bottom 60.
    const platform::EdgeRect edges{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
    platform::invalidateRect(window, &edges);
}

bool rectContains(const gfx::Rect& rect, int px, int py) {
    return rect.x <= px && px < rect.x + rect.width && rect.y <= py && py < rect.y + rect.height;
}

}  // namespace screens
