#pragma once

#include <cstdint>

namespace gfx {

// x, y, width, height; right = x + width and bottom = y + height lie outside.
struct Rect {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// Writes the intersection into result and tells whether it is not empty; an
// empty intersection is written as all zeros.
bool intersectRects(const Rect& a, const Rect& b, Rect& result);

// Closed intervals: rectangles whose edges only touch overlap.
bool rectsOverlap(const Rect& a, const Rect& b);

}  // namespace gfx
