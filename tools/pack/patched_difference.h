#pragma once

#include <opencv2/core.hpp>

namespace pack_tool {

// One difference as the game uses it: the patch's top-left rect.width x
// rect.height pixels are pasted at (rect.x, rect.y) of the base picture.
struct PatchedDifference {
    cv::Rect rect;
    cv::Mat patch;  // 8-bit BGR
};

// Whether the rectangle lies inside the picture and the patch covers it, so
// that the difference can be pasted at all.
[[nodiscard]] inline bool patchCoversRectangle(const cv::Mat& base,
                                               const PatchedDifference& difference) {
    const cv::Rect& rect = difference.rect;
    return !rect.empty() && (rect & cv::Rect(0, 0, base.cols, base.rows)) == rect &&
           difference.patch.cols >= rect.width && difference.patch.rows >= rect.height;
}

}  // namespace pack_tool
