#include "tools/pack/copy_blend.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/mask_operations.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

double colourDistance(const cv::Vec3b& a, const cv::Vec3b& b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

// The largest colour shift (per channel, 0 to 255) that makes a copied piece
// meet its new surroundings; a larger mismatch is no longer the same ground.
constexpr float kLargestShift = 40.0f;

}  // namespace

double outlineMismatch(const cv::Mat& picture, const cv::Mat& source, const cv::Mat& mask,
                       const cv::Rect& maskBounds, const cv::Point& offset) {
    constexpr int kReach = 4;
    const cv::Rect part = widened(maskBounds, kReach) & cv::Rect(0, 0, mask.cols, mask.rows);
    if (maskBounds.empty() || part.empty()) {
        return 765.0;
    }
    cv::Mat inner;
    cv::erode(mask(part), inner, ellipseElement(2));
    cv::Mat outer;
    cv::dilate(mask(part), outer, ellipseElement(3));
    const cv::Mat ringPart = outer & ~inner;
    const cv::Rect ringBounds = cv::boundingRect(ringPart);
    if (ringBounds.empty()) {
        return 765.0;
    }
    const cv::Rect bounds = ringBounds + part.tl();
    const cv::Rect view = widened(bounds, 6);
    if (!insidePicture(picture, view, 0) || !insidePicture(source, view + offset, 0)) {
        return 765.0;
    }
    cv::Mat ring = cv::Mat::zeros(view.size(), CV_8U);
    const cv::Rect overlap = view & part;
    ringPart(overlap - part.tl()).copyTo(ring(overlap - view.tl()));
    // Compared slightly blurred: fine texture never lines up exactly, and
    // the blend hides that; what shows is shading and structure that break.
    cv::Mat here;
    cv::Mat there;
    cv::GaussianBlur(picture(view), here, {0, 0}, 2.0);
    cv::GaussianBlur(source(view + offset), there, {0, 0}, 2.0);
    const auto points = samplePoints(ring, 240);
    if (points.empty()) {
        return 765.0;
    }
    std::vector<double> distances;
    for (const auto& point : points) {
        distances.push_back(colourDistance(here.at<cv::Vec3b>(point), there.at<cv::Vec3b>(point)));
    }
    // Nearly the worst place, not the mean: a rim or an edge broken at one place
    // shows however well the rest of the outline fits.
    const auto rank = distances.begin() + static_cast<std::ptrdiff_t>(distances.size() * 97 / 100);
    std::nth_element(distances.begin(), rank, distances.end());
    return *rank;
}

std::optional<cv::Mat> blendFrom(const cv::Mat& picture, const cv::Mat& source, const cv::Mat& mask,
                                 const cv::Point& offset, double worstMismatch) {
    const cv::Rect bounds = cv::boundingRect(mask);
    if (outlineMismatch(picture, source, mask, bounds, offset) > worstMismatch) {
        return std::nullopt;
    }
    const cv::Rect view = widened(bounds, 8);
    if (bounds.empty() || !insidePicture(picture, view, 0) ||
        !insidePicture(source, view + offset, 0)) {
        return std::nullopt;
    }
    cv::Mat here;
    cv::Mat there;
    picture(view).convertTo(here, CV_32FC3);
    source(view + offset).convertTo(there, CV_32FC3);
    const cv::Mat inside = mask(view);

    // Measured just outside the outline: the copy must meet what stays, not
    // the rim of what it covers. Places that differ by more than any shift
    // may correct are left out too: they are a piece of the object the mask
    // missed, and spreading them inwards would paint its ghost over the copy.
    const cv::Mat mismatch = here - there;
    cv::Mat meanMismatch;
    cv::transform(cv::abs(mismatch), meanMismatch, cv::Matx13f(1.0f / 3, 1.0f / 3, 1.0f / 3));
    const cv::Mat band = (grownMask(inside, 3) & ~inside) & (meanMismatch <= kLargestShift);
    cv::Mat weight;
    band.convertTo(weight, CV_32F, 1.0 / 255.0);
    std::vector<cv::Mat> channels;
    cv::split(mismatch, channels);
    const double sigma = std::max(bounds.width, bounds.height) / 4.0 + 2.0;
    cv::Mat spreadWeight;
    cv::GaussianBlur(weight, spreadWeight, {0, 0}, sigma);
    cv::max(spreadWeight, 1e-4, spreadWeight);
    for (auto& channel : channels) {
        cv::GaussianBlur(channel.mul(weight), channel, {0, 0}, sigma);
        channel /= spreadWeight;
        cv::min(cv::max(channel, -kLargestShift), kLargestShift, channel);
    }
    cv::Mat shift;
    cv::merge(channels, shift);

    cv::Mat distance;
    cv::distanceTransform(inside, distance, cv::DIST_L2, 3);
    cv::Mat alpha = cv::min(distance / kFeather, 1.0);
    cv::Mat alpha3;
    cv::merge(std::vector<cv::Mat>{alpha, alpha, alpha}, alpha3);
    const cv::Mat blended = here + alpha3.mul(there + shift - here);
    cv::Mat result = picture.clone();
    blended.convertTo(result(view), CV_8UC3);
    return result;
}

}  // namespace pack_tool
