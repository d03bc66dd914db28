#pragma once

#include <array>
#include <opencv2/core.hpp>

#include "tools/pack/colour_vision.h"
#include "tools/pack/patched_difference.h"
#include "tools/pack/quality_limits.h"

namespace pack_tool {

// How plainly one difference shows to a player. Both copies are scaled to
// the size the game shows them and blurred about as much as the smallest
// detail a player makes out there, so fine texture that merely moves about
// (grass, gravel, needles) evens out and only a change of a thing remains.
struct PlaySizeVisibility {
    // Play pixels of the largest connected place that visibly changed, under
    // each vision of kVisions in turn.
    std::array<int, kVisions.size()> visibleArea{};
    // The same for lightness alone: a change of hue alone does not count.
    int lightnessArea = 0;
};

[[nodiscard]] PlaySizeVisibility measurePlaySizeVisibility(const cv::Mat& base,
                                                           const PatchedDifference& difference,
                                                           const QualityLimits& limits);

// Picture pixels to play pixels: the game shows each copy playWidth wide.
[[nodiscard]] double playScale(const cv::Mat& base, const QualityLimits& limits);

}  // namespace pack_tool
