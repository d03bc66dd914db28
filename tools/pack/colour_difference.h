#pragma once

#include <opencv2/core.hpp>

namespace pack_tool {

// Per-pixel CIEDE2000 colour difference between two 8-bit BGR images of the
// same size, as a 32-bit float image. About 2 is the smallest difference a
// person notices side by side; the pack wants edits well above that.
[[nodiscard]] cv::Mat ciede2000(const cv::Mat& first, const cv::Mat& second);

}  // namespace pack_tool
