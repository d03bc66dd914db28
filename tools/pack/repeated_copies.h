#pragma once

#include <cstddef>
#include <opencv2/core.hpp>
#include <utility>
#include <vector>

#include "tools/pack/patched_difference.h"
#include "tools/pack/quality_limits.h"

namespace pack_tool {

// Pairs (first < second) of a level's differences that paste the same piece
// of picture: the same bush stamped twice over a meadow reads as a copy, not
// as a scene. The pasted piece of each difference (its changed pixels, less
// the soft rim) is looked for among the changed pixels of every other one;
// a match at or above `leastCorrelation` (normalised, per colour channel, so
// that a colour shift made to fit the new ground does not hide it) counts.
// The limits give the correlation (repeatedCopyCorrelation) and the play
// size, where the search looks first.
[[nodiscard]] std::vector<std::pair<std::size_t, std::size_t>> findRepeatedCopies(
    const cv::Mat& base, const std::vector<PatchedDifference>& differences,
    const QualityLimits& limits);

}  // namespace pack_tool
