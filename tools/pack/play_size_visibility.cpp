/*
 * Measures how plainly one difference shows at the size the game draws it. The patch is pasted
 * into a window of the base, and both copies are scaled bilinearly to play size and blurred. Then,
 * for each vision in kVisions, it takes the largest connected region whose CIEDE2000 difference
 * reaches playVisibleDeltaE. A last, lightness-only measure reuses the typical-vision blurs and
 * compares their Lab L channels. The helpers above it count regions, blur and extract lightness.
 */
#include "tools/pack/play_size_visibility.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "tools/pack/colour_difference.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// The pixels of the largest 8-connected region of a mask.
int largestRegion(const cv::Mat& mask) {
    cv::Mat labels;
    cv::Mat stats;
    cv::Mat centroids;
    // Label 0 is the background, so the loop starts at 1; an all-zero mask gives count 1 and a
    // result of 0.
    const int count = cv::connectedComponentsWithStats(mask, labels, stats, centroids, 8, CV_32S);
    int largest = 0;
    for (int label = 1; label < count; ++label) {
        largest = std::max(largest, stats.at<int>(label, cv::CC_STAT_AREA));
    }
    return largest;
}

cv::Mat blurred(const cv::Mat& image, double sigma) {
    cv::Mat result;
    cv::GaussianBlur(image, result, {0, 0}, sigma);
    return result;
}

cv::Mat lightness(const cv::Mat& image) {
    cv::Mat scaled;
    // Float input in 0..1 makes cvtColor return L in 0..100, so playVisibleLightness is in those
    // units.
    image.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    cv::Mat channels[3];
    cv::split(lab, channels);
    return channels[0];
}

}  // namespace

double playScale(const cv::Mat& base, const QualityLimits& limits) {
    // For example, a playWidth of 480 on a base 1200 wide gives 0.4 play pixels per picture pixel.
    return static_cast<double>(limits.playWidth) / base.cols;
}

PlaySizeVisibility measurePlaySizeVisibility(const cv::Mat& base,
                                             const PatchedDifference& difference,
                                             const QualityLimits& limits) {
    const double scale = playScale(base, limits);
    // Enough surroundings that the blur sees the same ground on both copies.
    const int margin = static_cast<int>(std::ceil(3.0 * limits.playBlurSigma / scale)) + 2;
    // The window is clipped to the picture, and the rectangle is clipped to the window, so the
    // paste below stays inside `after`.
    const cv::Rect window = widened(difference.rect, margin) & cv::Rect(0, 0, base.cols, base.rows);
    const cv::Rect rect = difference.rect & window;
    cv::Mat after = base(window).clone();
    // The patch's top-left part of the clipped size is pasted at the rectangle's place in window
    // coordinates.
    difference.patch(cv::Rect(0, 0, rect.width, rect.height)).copyTo(after(rect - window.tl()));

    // Scaled as the game scales the copies: bilinear.
    const cv::Size shown(std::max(1, static_cast<int>(std::lround(window.width * scale))),
                         std::max(1, static_cast<int>(std::lround(window.height * scale))));
    cv::Mat shownBefore;
    cv::Mat shownAfter;
    // Each shown side is rounded and kept at least 1 pixel, so a tiny window still resizes.
    cv::resize(base(window), shownBefore, shown, 0, 0, cv::INTER_LINEAR);
    cv::resize(after, shownAfter, shown, 0, 0, cv::INTER_LINEAR);

    // Typical vision sees the copies as they are: their blurs serve for
    // lightness too.
    const cv::Mat typicalBefore = blurred(shownBefore, limits.playBlurSigma);
    const cv::Mat typicalSeen = blurred(shownAfter, limits.playBlurSigma);
    PlaySizeVisibility visibility;
    // Typical vision reuses the blurs above; other visions are simulated on the unblurred scaled
    // copies and then blurred, so each vision sees its own colours before smoothing.
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        const bool typical = kVisions[v] == Vision::Typical;
        const cv::Mat before =
            typical ? typicalBefore
                    : blurred(simulateVision(shownBefore, kVisions[v]), limits.playBlurSigma);
        const cv::Mat seen =
            typical ? typicalSeen
                    : blurred(simulateVision(shownAfter, kVisions[v]), limits.playBlurSigma);
        visibility.visibleArea[v] =
            largestRegion(ciede2000(before, seen) >= limits.playVisibleDeltaE);
    }
    cv::Mat lightnessChange;
    // Only the typical-vision copies are compared for lightness, so lightnessArea is a single
    // count, not one count per vision.
    cv::absdiff(lightness(typicalBefore), lightness(typicalSeen), lightnessChange);
    visibility.lightnessArea = largestRegion(lightnessChange >= limits.playVisibleLightness);
    return visibility;
}

}  // namespace pack_tool
