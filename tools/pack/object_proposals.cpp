#include "tools/pack/object_proposals.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>

#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// A region smaller than this many pixels is too small to find at play size.
constexpr int kSmallestRegion = 250;
// Least share of its bounding box a region fills: less is a strand (a twig,
// a crack, a shadow's edge) whose rectangle holds mostly something else.
constexpr double kLeastFill = 0.35;
// Two proposals overlapping by more than this share of their union frame
// the same thing.
constexpr double kSameThing = 0.6;
// Least difference of mean lightness (L*, 0 to 100) between a region and
// the ground around it: at play size a change shows in lightness or not at
// all for some players, so a thing that does not stand out in lightness
// makes no fair difference when it goes, comes or moves.
constexpr double kLeastLightnessContrast = 4.0;
// Width of the ring of ground around a region.
constexpr int kGroundRing = 6;

struct Region {
    cv::Rect bounds;
    int area = 0;
};

std::vector<Region> regionsOf(const cv::Mat& labels) {
    std::vector<Region> regions;
    for (int y = 0; y < labels.rows; ++y) {
        const int* row = labels.ptr<int>(y);
        for (int x = 0; x < labels.cols; ++x) {
            const auto label = static_cast<std::size_t>(row[x]);
            if (label >= regions.size()) {
                regions.resize(label + 1);
            }
            Region& region = regions[label];
            region.bounds =
                region.area == 0 ? cv::Rect(x, y, 1, 1) : region.bounds | cv::Rect(x, y, 1, 1);
            ++region.area;
        }
    }
    return regions;
}

// Mean lightness of the region against that of the ring around it.
double lightnessContrast(const cv::Mat& lightness, const cv::Mat& labels, const Region& region,
                         int label) {
    const cv::Rect whole(0, 0, labels.cols, labels.rows);
    const cv::Rect window = widened(region.bounds, kGroundRing + 1) & whole;
    const cv::Mat inside = labels(window) == label;
    cv::Mat ring;
    cv::dilate(
        inside, ring,
        cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * kGroundRing + 1, 2 * kGroundRing + 1}));
    ring &= ~inside;
    return std::abs(cv::mean(lightness(window), inside)[0] - cv::mean(lightness(window), ring)[0]);
}

double overlap(const cv::Rect& a, const cv::Rect& b) {
    const double shared = (a & b).area();
    return shared / (a.area() + b.area() - shared);
}

}  // namespace

std::vector<cv::Rect> objectProposals(const cv::Mat& picture, const std::vector<cv::Mat>& segments,
                                      int smallestSide, int largestSide, int margin) {
    cv::Mat scaled;
    picture.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    cv::Mat lightness;
    cv::extractChannel(lab, lightness, 0);
    const cv::Rect inner(margin, margin, picture.cols - 2 * margin, picture.rows - 2 * margin);
    struct Proposal {
        cv::Rect bounds;
        double contrast;
    };
    std::vector<Proposal> proposals;
    for (const cv::Mat& labels : segments) {
        const std::vector<Region> regions = regionsOf(labels);
        for (std::size_t label = 0; label < regions.size(); ++label) {
            const Region& region = regions[label];
            const cv::Rect& bounds = region.bounds;
            const bool sized = bounds.width >= smallestSide && bounds.height >= smallestSide &&
                               bounds.width <= largestSide && bounds.height <= largestSide;
            if (!sized || region.area < kSmallestRegion ||
                region.area < kLeastFill * bounds.area() || (bounds & inner) != bounds) {
                continue;
            }
            const double contrast =
                lightnessContrast(lightness, labels, region, static_cast<int>(label));
            if (contrast < kLeastLightnessContrast) {
                continue;
            }
            const auto known = std::find_if(
                proposals.begin(), proposals.end(),
                [&](const Proposal& other) { return overlap(bounds, other.bounds) > kSameThing; });
            if (known == proposals.end()) {
                proposals.push_back({bounds, contrast});
            } else if (contrast > known->contrast) {
                *known = {bounds, contrast};
            }
        }
    }
    // The plainest first: they make the differences a player sees at once.
    std::stable_sort(proposals.begin(), proposals.end(),
                     [](const Proposal& a, const Proposal& b) { return a.contrast > b.contrast; });
    std::vector<cv::Rect> rectangles;
    for (const Proposal& proposal : proposals) {
        rectangles.push_back(proposal.bounds);
    }
    return rectangles;
}

}  // namespace pack_tool
