#pragma once

#include <opencv2/core.hpp>
#include <vector>

#include "tools/pack/patched_difference.h"
#include "tools/pack/quality_limits.h"

namespace pack_tool {

// The differences a person made by editing a copy of the base picture in an
// image editor: every separate changed region becomes one difference whose
// patch holds the edited pixels of that region exactly and the base's pixels
// around it, so its border matches the base. Regions closer than the gap the
// game needs between differences become one. Specks of a few pixels are no
// edit, and neither are faint changes all over the picture (the noise of
// another decoder or of saving as JPEG). `base` and `edited` are 8-bit BGR of one size.
[[nodiscard]] std::vector<PatchedDifference> editedRegions(const cv::Mat& base,
                                                           const cv::Mat& edited,
                                                           const QualityLimits& limits = {});

}  // namespace pack_tool
