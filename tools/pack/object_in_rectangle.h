#pragma once

#include <opencv2/core.hpp>
#include <optional>

namespace pack_tool {

// The object a person framed with `rect`: the foreground GrabCut finds when
// told that everything outside the rectangle is background, as a
// picture-sized 8-bit mask (255 inside) of its largest piece with holes
// filled. None when the rectangle leaves the picture or holds no clear
// foreground. The same picture and rectangle always give the same mask.
[[nodiscard]] std::optional<cv::Mat> objectInRectangle(const cv::Mat& picture,
                                                       const cv::Rect& rect);

// The same where the neighbours look like the object (a string of lanterns,
// stones on stones), so that the ground beyond the rectangle teaches GrabCut
// that the object is ground too: the ground is learnt from a band inside the
// rectangle's own edge instead, so the rectangle must leave a little room
// around the object.
[[nodiscard]] std::optional<cv::Mat> objectAmongLookAlikes(const cv::Mat& picture,
                                                           const cv::Rect& rect);

}  // namespace pack_tool
