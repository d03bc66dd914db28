#pragma once

#include <opencv2/core.hpp>
#include <optional>

#include "tools/pack/edit_input.h"

namespace pack_tool {

// The longest straight line or edge in `area` made longer or shorter at an
// end that lies well inside the area; none when the area holds no such line.
[[nodiscard]] std::optional<cv::Mat> changeLine(const EditInput& input, const cv::Rect& area);

}  // namespace pack_tool
