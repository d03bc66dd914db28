#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "tools/pack/patched_difference.h"
#include "tools/pack/photo_colour_range.h"
#include "tools/pack/play_size_visibility.h"
#include "tools/pack/quality_limits.h"

namespace pack_tool {

struct DifferenceReport {
    double meanDeltaE = 0.0;
    double changedFraction = 0.0;
    int places = 0;  // separate changed places this patch alone makes
    PlaySizeVisibility visibility;
    double beyondColourRange = 0.0;  // share of changed pixels in colours the photo lacks
    std::vector<std::string> problems;
};

struct LevelReport {
    std::vector<DifferenceReport> differences;
    int composedPlaces = 0;
    // Differences with no problem of their own that keep their distance from
    // every other and repeat no other's piece.
    int passingDifferences = 0;
    std::vector<std::string> problems;  // level-wide, and every difference's, prefixed

    [[nodiscard]] bool passed() const { return problems.empty(); }
};

// Checks one patch on its own: it covers its rectangle, its border equals
// the base, the edit is visible and forms one place, it shows at play size
// to every vision and in lightness, and its colours are ones the photo
// (whose range `colours` gives) could hold.
[[nodiscard]] DifferenceReport checkDifference(const cv::Mat& base, const PhotoColourRange& colours,
                                               const PatchedDifference& difference,
                                               const QualityLimits& limits = {});

// Checks every difference, that no two rectangles come closer than the gap,
// that no two paste the same piece, and that a copy with all patches pasted
// differs from the base in exactly as many separate places as there are
// differences.
[[nodiscard]] LevelReport checkLevel(const cv::Mat& base,
                                     const std::vector<PatchedDifference>& differences,
                                     const QualityLimits& limits = {});

// The number of separate places where `changed` differs from `base`.
[[nodiscard]] int countChangedPlaces(const cv::Mat& base, const cv::Mat& changed,
                                     const QualityLimits& limits = {});

// True when the two rectangles, each grown by half the gap, do not touch.
[[nodiscard]] bool keepsGap(const cv::Rect& first, const cv::Rect& second, int gap);

}  // namespace pack_tool
