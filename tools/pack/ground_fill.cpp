#include "tools/pack/ground_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/copy_blend.h"
#include "tools/pack/mask_operations.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// Places tried as the source of a fill, and the weight of a difference in
// grain (standard deviation of grey, 0 to 255) against the outline's fit.
constexpr int kFillSourcesTried = 120;
constexpr double kGrainWeight = 3.0;
// A pixel whose channels differ from the ground's colour by more than this
// in sum is something else (a leaf on the wall, a table below the painting).
constexpr int kUnlikeGround = 60;
// Cost of each share of copied pixels that are something else, beyond the
// share around the hole: the copy must be ground, not a neighbour's leaves.
constexpr double kForeignWeight = 300.0;

// The ground's colour: the median of each channel over the points.
cv::Vec3b medianColour(const cv::Mat& picture, const std::vector<cv::Point>& points) {
    cv::Vec3b median;
    for (int c = 0; c < 3; ++c) {
        std::vector<uchar> values;
        for (const auto& point : points) {
            values.push_back(picture.at<cv::Vec3b>(point)[c]);
        }
        if (values.empty()) {
            return {};
        }
        std::nth_element(values.begin(),
                         values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        median[c] = values[values.size() / 2];
    }
    return median;
}

// The share of the points, moved by `offset`, that are unlike the ground.
double shareUnlike(const cv::Mat& picture, const std::vector<cv::Point>& points,
                   const cv::Point& offset, const cv::Vec3b& ground) {
    int unlike = 0;
    for (const auto& point : points) {
        const cv::Vec3b& colour = picture.at<cv::Vec3b>(point + offset);
        const int distance = std::abs(colour[0] - ground[0]) + std::abs(colour[1] - ground[1]) +
                             std::abs(colour[2] - ground[2]);
        unlike += distance > kUnlikeGround ? 1 : 0;
    }
    return points.empty() ? 0.0 : static_cast<double>(unlike) / static_cast<double>(points.size());
}

// The offset from which to copy over the masked pixels: the surroundings of
// the copied piece must look like the surroundings of the mask (so it fits)
// and the piece must be no busier than those surroundings (so it is
// background, not another object). None when nothing fits well enough.
std::optional<cv::Point> findFillSource(const EditInput& input, const cv::Mat& mask,
                                        double maximumCost) {
    const cv::Rect bounds = cv::boundingRect(mask);
    const cv::Mat ring = grownMask(mask, 6) & ~mask;
    const auto ringPoints = samplePoints(ring, 160);
    const auto innerPoints = samplePoints(mask, 160);
    double ringDetail = 0.0;
    for (const auto& point : ringPoints) {
        ringDetail += input.detail.at<float>(point);
    }
    ringDetail /= static_cast<double>(std::max<std::size_t>(ringPoints.size(), 1));
    cv::Mat grey;
    cv::cvtColor(input.picture, grey, cv::COLOR_BGR2GRAY);
    cv::Scalar ringMean;
    cv::Scalar ringSpread;
    cv::meanStdDev(grey, ringMean, ringSpread, ring);
    const cv::Vec3b ground = medianColour(input.picture, ringPoints);
    const double ringForeign = shareUnlike(input.picture, ringPoints, {0, 0}, ground);

    std::optional<cv::Point> best;
    double bestCost = maximumCost;
    const double reach = std::max(bounds.width, bounds.height);
    const int tries = input.asked ? kAskedEffort * kFillSourcesTried : kFillSourcesTried;
    const double farthest = input.asked ? 3.5 : 2.2;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const double angle = uniformBetween(input.random, 0.0, 2.0 * std::numbers::pi);
        const double distance = reach * uniformBetween(input.random, 1.0, farthest);
        const cv::Point offset(static_cast<int>(std::lround(distance * std::cos(angle))),
                               static_cast<int>(std::lround(distance * std::sin(angle))));
        const cv::Rect source = bounds + offset;
        if (!insidePicture(input.picture, widened(source, 8), 0) || !(source & bounds).empty()) {
            continue;
        }
        double cost = outlineMismatch(input.picture, input.picture, mask, bounds, offset);
        double innerDetail = 0.0;
        for (const auto& point : innerPoints) {
            innerDetail += input.detail.at<float>(point + offset);
        }
        innerDetail /= static_cast<double>(std::max<std::size_t>(innerPoints.size(), 1));
        cost += 60.0 * std::max(0.0, innerDetail - ringDetail);
        // The copied ground must be as grainy as the ground around the hole,
        // or the hole's outline shows as a smoother or rougher silhouette.
        cv::Scalar innerMean;
        cv::Scalar innerSpread;
        cv::meanStdDev(grey(source), innerMean, innerSpread, mask(bounds));
        cost += kGrainWeight * std::abs(innerSpread[0] - ringSpread[0]);
        cost +=
            kForeignWeight *
            std::max(0.0, shareUnlike(input.picture, innerPoints, offset, ground) - ringForeign);
        if (cost < bestCost) {
            bestCost = cost;
            best = offset;
        }
    }
    return best;
}

}  // namespace

std::optional<cv::Mat> coverWithGround(const EditInput& input, const cv::Mat& object) {
    const cv::Mat cover = grownMask(object, 2 + static_cast<int>(kFeather));
    const double worst = kWorstOutlineMismatch * (input.asked ? kAskedLooseness : 1.0);
    const auto offset = findFillSource(input, cover, worst);
    if (!offset) {
        return std::nullopt;
    }
    return blendFrom(input.picture, input.picture, cover, *offset, worst);
}

}  // namespace pack_tool
