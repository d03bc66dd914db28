#pragma once

#include <opencv2/core.hpp>

namespace pack_tool {

// How much sharp detail surrounds each pixel, 0 (flat sky, blur) to 1 (busy
// texture, strong edges), as a 32-bit float image of the picture's size.
// Differences are only placed where there is detail, so that they are fair
// to find and hide in the picture instead of standing out on a flat area.
[[nodiscard]] cv::Mat detailMap(const cv::Mat& picture);

}  // namespace pack_tool
