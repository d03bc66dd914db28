#pragma once

#include <opencv2/core.hpp>

namespace pack_tool {

// `rect` grown by `margin` pixels on every side (shrunk when it is negative).
[[nodiscard]] inline cv::Rect widened(const cv::Rect& rect, int margin) {
    return {rect.x - margin, rect.y - margin, rect.width + 2 * margin, rect.height + 2 * margin};
}

}  // namespace pack_tool
