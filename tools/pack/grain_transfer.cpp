#include "tools/pack/grain_transfer.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/copy_blend.h"
#include "tools/pack/mask_operations.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// Structure finer than this (a Gaussian's sigma, in pixels) counts as
// grain and is copied; coarser shading comes from the surroundings.
constexpr double kGrainSigma = 2.5;
// Smoothing rounds after the coarse fill, enough to iron out the blocks of
// the coarse levels over a hole of a few dozen pixels.
constexpr int kSmoothingRounds = 80;

// The unknown values (where `known` is 0) filled smoothly from the known
// ones around them: averages of the known values over ever coarser levels
// give every unknown pixel a value, and rounds of averaging neighbours then
// settle the unknown ones into a membrane stretched over the outline, as a
// soap film over a wire loop: shading continues across the hole without a
// step at its edge.
cv::Mat membraneFill(const cv::Mat& values, const cv::Mat& known) {
    cv::Mat known3;
    cv::merge(std::vector<cv::Mat>{known, known, known}, known3);
    cv::Mat filled = values.mul(known3);
    if (values.rows > 2 && values.cols > 2 && cv::countNonZero(known < 1.0f) > 0) {
        cv::Mat coarseWeight;
        cv::Mat coarseSum;
        cv::pyrDown(known, coarseWeight);
        cv::pyrDown(filled, coarseSum);
        cv::Mat coarseKnown = coarseWeight > 1e-3f;
        cv::Mat safeWeight = cv::max(coarseWeight, 1e-3f);
        cv::Mat safeWeight3;
        cv::merge(std::vector<cv::Mat>{safeWeight, safeWeight, safeWeight}, safeWeight3);
        cv::Mat coarseKnownF;
        coarseKnown.convertTo(coarseKnownF, CV_32F, 1.0 / 255.0);
        const cv::Mat coarse = membraneFill(coarseSum / safeWeight3, coarseKnownF);
        cv::Mat up;
        cv::pyrUp(coarse, up, values.size());
        filled += up.mul(cv::Scalar::all(1.0) - known3);
    }
    return filled;
}

cv::Mat smoothFill(const cv::Mat& values, const cv::Mat& unknown) {
    cv::Mat known;
    cv::Mat(~unknown).convertTo(known, CV_32F, 1.0 / 255.0);
    cv::Mat filled = membraneFill(values, known);
    const cv::Mat cross = (cv::Mat_<float>(3, 3) << 0, 0.25f, 0, 0.25f, 0, 0.25f, 0, 0.25f, 0);
    for (int round = 0; round < kSmoothingRounds; ++round) {
        cv::Mat averaged;
        cv::filter2D(filled, averaged, -1, cross, {-1, -1}, 0, cv::BORDER_REPLICATE);
        averaged.copyTo(filled, unknown);
    }
    return filled;
}

}  // namespace

std::optional<cv::Mat> transferGrain(const cv::Mat& picture, const cv::Mat& mask,
                                     const cv::Point& offset) {
    const cv::Rect bounds = cv::boundingRect(mask);
    const int margin = 8 + static_cast<int>(3.0 * kGrainSigma);
    const cv::Rect view = widened(bounds, margin);
    if (bounds.empty() || !insidePicture(picture, view, 0) ||
        !insidePicture(picture, view + offset, 0)) {
        return std::nullopt;
    }
    const cv::Mat inside = mask(view);
    cv::Mat here;
    picture(view).convertTo(here, CV_32FC3);
    cv::Mat shading;
    cv::GaussianBlur(smoothFill(here, inside), shading, {0, 0}, kGrainSigma);

    cv::Mat copied;
    picture(view + offset).convertTo(copied, CV_32FC3);
    cv::Mat copiedShading;
    cv::GaussianBlur(copied, copiedShading, {0, 0}, kGrainSigma);
    const cv::Mat fill = shading + (copied - copiedShading);

    cv::Mat distance;
    cv::distanceTransform(inside, distance, cv::DIST_L2, 3);
    const cv::Mat alpha = cv::min(distance / kFeather, 1.0);
    cv::Mat alpha3;
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    const cv::Mat blended = here + alpha3.mul(fill - here);
    cv::Mat result = picture.clone();
    blended.convertTo(result(view), CV_8UC3);
    return result;
}

}  // namespace pack_tool
