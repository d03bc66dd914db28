#pragma once

#include <algorithm>
#include <climits>

#include "gfx/rect.h"
#include "platform/window/edge_rect.h"

namespace gfx {

// The platform's edge form of a rectangle; a right or bottom edge beyond
// the range of int is held at its limit instead of wrapping around.
inline platform::EdgeRect edgesOf(const Rect& rect) {
    const auto edge = [](long long start, long long size) {
        return static_cast<int>(std::clamp<long long>(start + size, INT_MIN, INT_MAX));
    };
    return {rect.x, rect.y, edge(rect.x, rect.width), edge(rect.y, rect.height)};
}

}  // namespace gfx
