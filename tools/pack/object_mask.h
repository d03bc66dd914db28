#pragma once

#include <opencv2/core.hpp>
#include <optional>

namespace pack_tool {

// The outline of an object near the centre of `area`, grown as a region of
// similar colour: a picture-sized 8-bit mask (255 inside), one solid piece
// without holes, within a window somewhat larger than the area. None when
// no such object is there.
[[nodiscard]] std::optional<cv::Mat> objectMask(const cv::Mat& picture, const cv::Rect& area);

// A picture-sized mask holding the ellipse inscribed in `area`.
[[nodiscard]] cv::Mat ellipseMask(const cv::Size& pictureSize, const cv::Rect& area);

}  // namespace pack_tool
