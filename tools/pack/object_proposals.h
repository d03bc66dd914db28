#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace pack_tool {

// Rectangles that frame regions of the picture's segments (see
// picture_segments.h) of an object's size and shape: each side between
// `smallestSide` and `largestSide`, compact enough to be a thing rather
// than a strand, lighter or darker than the ground around them, and at
// least `margin` pixels inside the picture; those that stand out most come
// first. Regions found at several scales are proposed once. Edits placed on them start
// from a whole thing (a topping, a window, a stone), where edits at random
// places mostly start from a patch of surface.
[[nodiscard]] std::vector<cv::Rect> objectProposals(const cv::Mat& picture,
                                                    const std::vector<cv::Mat>& segments,
                                                    int smallestSide, int largestSide, int margin);

}  // namespace pack_tool
