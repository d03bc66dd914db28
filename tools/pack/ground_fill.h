#pragma once

#include <opencv2/core.hpp>
#include <optional>

#include "tools/pack/edit_input.h"

namespace pack_tool {

// The picture with the masked object covered by ground of the same grain,
// copied from beside it (never overlapping it) where its surroundings look
// like the object's, with a soft edge. The cover reaches a little beyond the
// outline, so no rim of the object stays. None when no ground fits.
[[nodiscard]] std::optional<cv::Mat> coverWithGround(const EditInput& input, const cv::Mat& object);

}  // namespace pack_tool
