#include "tools/pack/ground_fill.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/copy_blend.h"
#include "tools/pack/gradient_magnitude.h"
#include "tools/pack/grain_transfer.h"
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
// Cost of each share of copied pixels with an edge stronger than nearly all
// of those around the hole (the rim of a neighbouring lantern, a stone's
// outline): such a piece is another object, not ground.
constexpr double kStrongEdgeWeight = 300.0;
constexpr int kStrongEdgePercentile = 90;

// Edge strength of the picture, lightly smoothed so grain counts less than
// outlines.
cv::Mat edgeStrength(const cv::Mat& picture) {
    cv::Mat grey;
    cv::cvtColor(picture, grey, cv::COLOR_BGR2GRAY);
    grey.convertTo(grey, CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(grey, grey, {0, 0}, 1.0);
    return gradientMagnitude(grey);
}

float percentileAt(const cv::Mat& values, const std::vector<cv::Point>& points, int percentile) {
    std::vector<float> picked;
    for (const auto& point : points) {
        picked.push_back(values.at<float>(point));
    }
    if (picked.empty()) {
        return 0.0f;
    }
    const auto rank =
        picked.begin() +
        static_cast<std::ptrdiff_t>(picked.size() * static_cast<std::size_t>(percentile) / 100);
    std::nth_element(picked.begin(), rank, picked.end());
    return *rank;
}

double shareAbove(const cv::Mat& values, const std::vector<cv::Point>& points,
                  const cv::Point& offset, float limit) {
    int above = 0;
    for (const auto& point : points) {
        above += values.at<float>(point + offset) > limit ? 1 : 0;
    }
    return points.empty() ? 0.0 : static_cast<double>(above) / static_cast<double>(points.size());
}

// How much the fill's outline and inside stand out from the ground around
// it: the mean edge strength on the outline and inside the cover, each
// against the mean edge strength of the ring beyond. A seam or a ring
// raises the first, a smear lowers the second.
double standsOut(const cv::Mat& filled, const cv::Mat& cover) {
    const cv::Rect view =
        widened(cv::boundingRect(cover), 16) & cv::Rect(0, 0, filled.cols, filled.rows);
    const cv::Mat edges = edgeStrength(filled(view));
    const cv::Mat inside = cover(view);
    const cv::Mat grown = grownMask(inside, 2);
    cv::Mat shrunk;
    cv::erode(inside, shrunk, ellipseElement(2));
    const cv::Mat outline = grown & ~shrunk;
    const cv::Mat ring = grownMask(inside, 12) & ~grown;
    const double around = cv::mean(edges, ring)[0];
    return std::abs(cv::mean(edges, outline)[0] - around) +
           std::abs(cv::mean(edges, shrunk)[0] - around);
}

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

// The grain-only fill must change the object's place at least this share as
// much as a whole copy does, or it leaves the object's ghost.
constexpr double kLeastChangeKept = 0.8;

// The mean change (channel differences summed) the fill makes on the object.
double changeInside(const cv::Mat& picture, const cv::Mat& filled, const cv::Mat& object) {
    const cv::Rect bounds = cv::boundingRect(object);
    cv::Mat change;
    cv::absdiff(picture(bounds), filled(bounds), change);
    const cv::Scalar mean = cv::mean(change, object(bounds));
    return mean[0] + mean[1] + mean[2];
}

// What a fill takes from its source: all of it, so shading and colour must
// fit the outline, or its grain alone, so only grain and detail must.
enum class Fit { Whole, GrainOnly };

// The offset from which to copy over the masked pixels: the surroundings of
// the copied piece must look like the surroundings of the mask (so it fits)
// and the piece must be no busier than those surroundings (so it is
// background, not another object). None when nothing fits well enough.
std::optional<cv::Point> findFillSource(const EditInput& input, const cv::Mat& mask,
                                        double maximumCost, Fit fit) {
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
    const double reach = std::max(bounds.width, bounds.height);
    const double farthest = input.asked ? 3.5 : 2.2;
    // Edges only where sources may lie: the whole picture costs more than
    // the search itself.
    const cv::Rect searched = widened(bounds, static_cast<int>(std::ceil(reach * farthest)) + 2) &
                              cv::Rect(0, 0, input.picture.cols, input.picture.rows);
    const cv::Mat edges = edgeStrength(input.picture(searched));
    const cv::Point toSearched = -searched.tl();
    std::vector<cv::Point> ringInSearched;
    for (const auto& point : samplePoints(ring, 400)) {
        ringInSearched.push_back(point + toSearched);
    }
    const float strongEdge = percentileAt(edges, ringInSearched, kStrongEdgePercentile);
    const double ringStrong = shareAbove(edges, ringPoints, toSearched, strongEdge);

    std::optional<cv::Point> best;
    double bestCost = maximumCost;
    const int tries = input.asked ? kAskedEffort * kFillSourcesTried : kFillSourcesTried;
    for (int attempt = 0; attempt < tries; ++attempt) {
        const double angle = uniformBetween(input.random, 0.0, 2.0 * std::numbers::pi);
        const double distance = reach * uniformBetween(input.random, 1.0, farthest);
        const cv::Point offset(static_cast<int>(std::lround(distance * std::cos(angle))),
                               static_cast<int>(std::lround(distance * std::sin(angle))));
        const cv::Rect source = bounds + offset;
        if (!insidePicture(input.picture, widened(source, 8), 0) || !(source & bounds).empty()) {
            continue;
        }
        double cost = fit == Fit::Whole
                          ? outlineMismatch(input.picture, input.picture, mask, bounds, offset)
                          : 0.0;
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
        if (fit == Fit::Whole) {
            cost += kForeignWeight *
                    std::max(0.0,
                             shareUnlike(input.picture, innerPoints, offset, ground) - ringForeign);
        }
        cost += kStrongEdgeWeight *
                std::max(0.0, shareAbove(edges, innerPoints, offset + toSearched, strongEdge) -
                                  ringStrong);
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
    const auto offset = findFillSource(input, cover, worst, Fit::Whole);
    if (!offset) {
        // No piece around fits in shading (a blur of light beside the
        // object): the shading is carried in, and only grain is copied.
        // Only for an edit the author asked for here; the generator has
        // other places to go.
        if (!input.asked) {
            return std::nullopt;
        }
        const auto grainSource = findFillSource(input, cover, worst, Fit::GrainOnly);
        return grainSource ? transferGrain(input.picture, cover, *grainSource) : std::nullopt;
    }
    // The copy whole, or its grain on shading carried in from around: the
    // first keeps larger structure (a cable crossing the hole), the second
    // leaves no ring on smooth or blurred ground. The one that stands out
    // less from its surroundings is taken, unless it leaves much more of
    // the object behind (a lamp's glow carried back into its own hole).
    auto copied = blendFrom(input.picture, input.picture, cover, *offset, worst);
    auto grained = transferGrain(input.picture, cover, *offset);
    if (!copied || !grained) {
        return copied ? copied : grained;
    }
    const bool grainedRemoves = changeInside(input.picture, *grained, object) >=
                                kLeastChangeKept * changeInside(input.picture, *copied, object);
    return grainedRemoves && standsOut(*grained, cover) < standsOut(*copied, cover) ? grained
                                                                                    : copied;
}

}  // namespace pack_tool
