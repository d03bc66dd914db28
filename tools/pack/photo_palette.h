#pragma once

#include <opencv2/core.hpp>
#include <vector>

namespace pack_tool {

// The colours a photo is mostly made of, as CIELAB (L* 0 to 100), most
// common first: the mean colour of every well-filled cell of a coarse grid
// over lightness and colour. A recoloured object takes one of them, so its
// new colour is one the scene already holds.
[[nodiscard]] std::vector<cv::Vec3f> photoPalette(const cv::Mat& photo);

// One 8-bit BGR colour as CIELAB.
[[nodiscard]] cv::Vec3f labOfColour(const cv::Vec3b& bgr);

}  // namespace pack_tool
