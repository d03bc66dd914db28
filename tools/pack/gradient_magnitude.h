#pragma once

#include <opencv2/core.hpp>

namespace pack_tool {

// How steeply a 32-bit float grey image changes at every pixel (the length
// of its Scharr gradient), in the image's own units per pixel.
[[nodiscard]] cv::Mat gradientMagnitude(const cv::Mat& grey);

}  // namespace pack_tool
