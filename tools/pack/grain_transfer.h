#pragma once

#include <opencv2/core.hpp>
#include <optional>

namespace pack_tool {

// Covers the masked part of the picture with ground whose shading is
// carried in from the mask's surroundings (an inpainting, smooth across the
// hole) and whose fine grain is copied from `offset` away. Shading then
// meets the outline exactly, so smooth or blurred ground shows no seam or
// ring where a copied piece of slightly other shading would; only grain,
// which the eye does not follow across an outline, is pasted. None when the
// mask is empty or the copy would leave the picture.
[[nodiscard]] std::optional<cv::Mat> transferGrain(const cv::Mat& picture, const cv::Mat& mask,
                                                   const cv::Point& offset);

}  // namespace pack_tool
