/*
 * Computes the intersection of two half-open rectangles and tests whether two rectangles overlap.
 * Coordinates are widened to 64 bits so that x + width cannot overflow int32.
 */
#include "gfx/rect.h"

#include <algorithm>

namespace gfx {

bool intersectRects(const Rect& a, const Rect& b, Rect& result) {
    const std::int64_t left = std::max<std::int64_t>(a.x, b.x);
    const std::int64_t top = std::max<std::int64_t>(a.y, b.y);
    const std::int64_t right =
        std::min<std::int64_t>(std::int64_t{a.x} + a.width, std::int64_t{b.x} + b.width);
    const std::int64_t bottom =
        std::min<std::int64_t>(std::int64_t{a.y} + a.height, std::int64_t{b.y} + b.height);
    // For a = {0, 0, 10, 10} and b = {10, 0, 5, 5}, left is 10 and right is 10, so the result is
    // empty and all zeros.
    if (left >= right || top >= bottom) {
        result = Rect{};
        return false;
    }
    result = Rect{static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
                  static_cast<std::int32_t>(right - left), static_cast<std::int32_t>(bottom - top)};
    return true;
}

bool rectsOverlap(const Rect& a, const Rect& b) {
    const auto separated = [](std::int64_t aStart, std::int64_t aSize, std::int64_t bStart,
                              std::int64_t bSize) {
        // The earlier interval must end strictly before the other starts, so equal ends count as
        // touching. With the same a and b, 0 + 10 < 10 is false, so the rectangles overlap.
        return aStart < bStart ? aStart + aSize < bStart : bStart + bSize < aStart;
    };
    return !separated(a.x, a.width, b.x, b.width) && !separated(a.y, a.height, b.y, b.height);
}

}  // namespace gfx
