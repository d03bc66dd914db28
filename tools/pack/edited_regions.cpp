#include "tools/pack/edited_regions.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "tools/pack/mask_operations.h"
#include "tools/pack/quality_check.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// Where the edited picture differs faintly from the base all over, it was
// decoded by another decoder or saved as JPEG, and a channel must change by
// more than this to count as edited. Where it holds the base's own pixels
// (saved losslessly from them), every change counts.
constexpr int kNoiseLevel = 16;
// Share of the picture with faint changes from which they count as noise.
constexpr double kNoisyShare = 0.02;
// Changed places smaller than this many pixels are noise, not an edit.
constexpr int kSmallestRegion = 12;
// An edit's soft rim may change less than the noise level; this much around
// the edited pixels is taken from the edited picture too.
constexpr int kRim = 3;
// Base pixels kept around each region, beyond the checked border of two.
constexpr int kRectangleMargin = 3;

cv::Mat largestChannelChange(const cv::Mat& base, const cv::Mat& edited) {
    cv::Mat change;
    cv::absdiff(base, edited, change);
    std::vector<cv::Mat> channels;
    cv::split(change, channels);
    return cv::max(cv::max(channels[0], channels[1]), channels[2]);
}

// The edited pixels without the specks.
cv::Mat editedPixels(const cv::Mat& base, const cv::Mat& edited) {
    const cv::Mat change = largestChannelChange(base, edited);
    const int faint = cv::countNonZero(change > 0) - cv::countNonZero(change > kNoiseLevel);
    const bool noisy = faint > kNoisyShare * static_cast<double>(change.total());
    const cv::Mat changed = change > (noisy ? kNoiseLevel : 0);
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(changed, labels, stats, centroids, 8);
    cv::Mat kept = cv::Mat::zeros(changed.size(), CV_8U);
    for (int label = 1; label < count; ++label) {
        if (stats.at<int>(label, cv::CC_STAT_AREA) >= kSmallestRegion) {
            kept.setTo(255, labels == label);
        }
    }
    return kept;
}

}  // namespace

std::vector<PatchedDifference> editedRegions(const cv::Mat& base, const cv::Mat& edited,
                                             const QualityLimits& limits) {
    CV_Assert(base.size() == edited.size() && base.type() == CV_8UC3 && edited.type() == CV_8UC3);
    const cv::Rect picture(0, 0, base.cols, base.rows);
    const cv::Mat taken = grownMask(editedPixels(base, edited), kRim);

    // Each separate region's rectangle; then regions whose rectangles come
    // closer than the gap are joined until none do.
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    const int count = cv::connectedComponentsWithStats(taken, labels, stats, centroids, 8);
    std::vector<cv::Rect> rects;
    for (int label = 1; label < count; ++label) {
        const cv::Rect bounds(
            stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
            stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
        rects.push_back(widened(bounds, kRectangleMargin) & picture);
    }
    for (bool joined = true; joined;) {
        joined = false;
        for (std::size_t i = 0; i < rects.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < rects.size() && !joined; ++j) {
                if (!keepsGap(rects[i], rects[j], limits.minimumGap)) {
                    rects[i] |= rects[j];
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                }
            }
        }
    }
    std::sort(rects.begin(), rects.end(), [](const cv::Rect& a, const cv::Rect& b) {
        return a.y != b.y ? a.y < b.y : a.x < b.x;
    });

    std::vector<PatchedDifference> differences;
    for (const cv::Rect& rect : rects) {
        cv::Mat patch = base(rect).clone();
        edited(rect).copyTo(patch, taken(rect));
        differences.push_back({rect, patch});
    }
    return differences;
}

}  // namespace pack_tool
