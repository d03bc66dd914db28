#pragma once

#include <opencv2/core.hpp>
#include <string>
#include <vector>

namespace pack_tool {

// One difference as the game uses it: the patch's top-left rect.width x
// rect.height pixels are pasted at (rect.x, rect.y) of the base picture.
struct PatchedDifference {
    cv::Rect rect;
    cv::Mat patch;  // 8-bit BGR
};

struct QualityLimits {
    // A pixel counts as changed from this CIEDE2000 difference on.
    double changedDeltaE = 2.0;
    // The changed pixels must differ this much on average...
    double minimumMeanDeltaE = 8.0;
    // ...and make up at least this share of the rectangle.
    double minimumChangedFraction = 0.02;
    // This many pixels inside every rectangle edge must equal the base, so
    // that no rectangle edge can show when a patch is pasted.
    int borderWidth = 2;
    // Picture pixels kept free between rectangles, so that the grown hit
    // rectangles of two differences never overlap.
    int minimumGap = 8;
    // Composed-copy comparison: a channel difference above this is a change,
    // and changes closer than twice the radius belong to one place.
    int composeThreshold = 10;
    int composeDilation = 4;
};

struct DifferenceReport {
    double meanDeltaE = 0.0;
    double changedFraction = 0.0;
    int places = 0;  // separate changed places this patch alone makes
    std::vector<std::string> problems;
};

struct LevelReport {
    std::vector<DifferenceReport> differences;
    int composedPlaces = 0;
    std::vector<std::string> problems;  // level-wide, and every difference's, prefixed

    [[nodiscard]] bool passed() const { return problems.empty(); }
};

// Checks one patch on its own: it covers its rectangle, its border equals
// the base, the edit is visible and forms one place.
[[nodiscard]] DifferenceReport checkDifference(const cv::Mat& base,
                                               const PatchedDifference& difference,
                                               const QualityLimits& limits = {});

// Checks every difference, that no two rectangles come closer than the gap,
// and that a copy with all patches pasted differs from the base in exactly as
// many separate places as there are differences.
[[nodiscard]] LevelReport checkLevel(const cv::Mat& base,
                                     const std::vector<PatchedDifference>& differences,
                                     const QualityLimits& limits = {});

// The number of separate places where `changed` differs from `base`.
[[nodiscard]] int countChangedPlaces(const cv::Mat& base, const cv::Mat& changed,
                                     const QualityLimits& limits = {});

// True when the two rectangles, each grown by half the gap, do not touch.
[[nodiscard]] bool keepsGap(const cv::Rect& first, const cv::Rect& second, int gap);

}  // namespace pack_tool
