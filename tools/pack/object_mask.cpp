#include "tools/pack/object_mask.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/gradient_magnitude.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// An object smaller than this many pixels is too small to find.
constexpr int kSmallestObject = 250;
// No object may need a window larger than this, so its rectangle stays small.
constexpr int kLargestWindow = 116;
// Object area over its convex hull's: ragged blobs (gravel, noise) are no
// object a player would recognise.
constexpr double kLeastSolidity = 0.45;
// Mean colour difference (Lab) between an object and its surroundings: a
// patch of fur or foliage that merely differs a little is no object, and
// recolouring it would look like a stain.
constexpr double kLeastContrast = 14.0;
// How much sharper the outline must be than the object's inside and its
// surroundings: a real object's outline follows an edge of the picture; a
// blob grown in fur, grass or a smooth shade stops where the colour
// tolerance ran out, along no edge anyone can see.
constexpr double kLeastOutlineSharpness = 1.25;
// How much sharper an object's outline must be than its inside for it to
// count as plain inside, and the least gradient strength (Scharr, 0 to 255
// grey) that counts as an edge at all.
constexpr double kLeastInsideCalm = 2.0;
constexpr double kLeastEdge = 60.0;
// Share of an object's outline that must follow an edge.
constexpr double kLeastFollowedOutline = 0.75;
// Colour tolerances tried for region growing.
constexpr int kTolerances[] = {12, 18, 26};

double solidity(const cv::Mat& mask) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    if (contours.size() != 1) {
        return 0.0;
    }
    std::vector<cv::Point> hull;
    cv::convexHull(contours[0], hull);
    const double hullArea = cv::contourArea(hull);
    return hullArea > 0.0 ? cv::contourArea(contours[0]) / hullArea : 0.0;
}

// Fills holes so the edit has none the player would read as noise.
cv::Mat filled(const cv::Mat& mask) {
    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(mask.clone(), contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    cv::Mat result = cv::Mat::zeros(mask.size(), CV_8U);
    cv::drawContours(result, contours, -1, cv::Scalar(255), cv::FILLED);
    return result;
}

// An object that ran into the window's edge would be cut off there along a
// straight line, which no photo shows.
bool enclosed(const cv::Mat& mask) {
    const cv::Rect bounds = cv::boundingRect(mask);
    return bounds.x > 1 && bounds.y > 1 && bounds.x + bounds.width < mask.cols - 1 &&
           bounds.y + bounds.height < mask.rows - 1;
}

bool standsOut(const cv::Mat& window, const cv::Mat& region) {
    cv::Mat lab;
    cv::cvtColor(window, lab, cv::COLOR_BGR2Lab);
    cv::Mat around;
    cv::dilate(region, around, cv::getStructuringElement(cv::MORPH_ELLIPSE, {9, 9}));
    around &= ~region;
    const cv::Scalar inside = cv::mean(lab, region);
    const cv::Scalar outside = cv::mean(lab, around);
    // OpenCV's 8-bit Lab scales lightness to 0..255.
    const double lightness = (inside[0] - outside[0]) * 100.0 / 255.0;
    const double a = inside[1] - outside[1];
    const double b = inside[2] - outside[2];
    return std::sqrt(lightness * lightness + a * a + b * b) >= kLeastContrast;
}

cv::Mat morphed(const cv::Mat& mask, int pixels, bool grow) {
    cv::Mat result;
    const cv::Mat element =
        cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * pixels + 1, 2 * pixels + 1});
    if (grow) {
        cv::dilate(mask, result, element);
    } else {
        cv::erode(mask, result, element);
    }
    return result;
}

// Mean gradient strength along a region's outline, inside it and around it.
struct OutlineStrengths {
    double outline = 0.0;
    double inside = 0.0;
    double around = 0.0;
};

cv::Mat gradientStrength(const cv::Mat& window) {
    cv::Mat grey;
    cv::cvtColor(window, grey, cv::COLOR_BGR2GRAY);
    grey.convertTo(grey, CV_32F);
    cv::GaussianBlur(grey, grey, {0, 0}, 1.0);
    return gradientMagnitude(grey);
}

OutlineStrengths outlineStrengths(const cv::Mat& window, const cv::Mat& region) {
    const cv::Mat strength = gradientStrength(window);
    const cv::Mat outline = morphed(region, 2, true) & ~morphed(region, 2, false);
    const cv::Mat inside = morphed(region, 4, false);
    const cv::Mat around = morphed(region, 8, true) & ~morphed(region, 4, true);
    const double aroundStrength = cv::mean(strength, around)[0];
    return {cv::mean(strength, outline)[0],
            cv::countNonZero(inside) > 0 ? cv::mean(strength, inside)[0] : aroundStrength,
            aroundStrength};
}

double outlineSharpness(const cv::Mat& window, const cv::Mat& region) {
    const OutlineStrengths strengths = outlineStrengths(window, region);
    return strengths.outline / std::max((strengths.inside + strengths.around) / 2.0, 1.0);
}

}  // namespace

std::optional<cv::Mat> objectMask(const cv::Mat& picture, const std::vector<cv::Mat>& segments,
                                  const cv::Rect& area, ObjectSource source) {
    const cv::Point centre(area.x + area.width / 2, area.y + area.height / 2);
    const int side = std::min(kLargestWindow, std::max(area.width, area.height) * 8 / 5);
    const cv::Rect window = cv::Rect(centre.x - side / 2, centre.y - side / 2, side, side) &
                            cv::Rect(0, 0, picture.cols, picture.rows);
    cv::Mat smooth;
    cv::GaussianBlur(picture(window), smooth, {0, 0}, 1.5);
    const int smallest = std::max(kSmallestObject, area.area() / 12);

    // From a few seeds around the centre, take the region each segmentation
    // puts the seed in, and grow regions of similar colour; keep the largest
    // that closes inside the window and looks like an object.
    std::optional<cv::Mat> best;
    int bestSize = 0;
    const auto consider = [&](const cv::Mat& candidate) {
        const int size = cv::countNonZero(candidate);
        if (size < smallest || size <= bestSize) {
            return;
        }
        cv::Mat region = filled(candidate);
        if (enclosed(region) && solidity(region) >= kLeastSolidity &&
            standsOut(picture(window), region) &&
            outlineSharpness(picture(window), region) >= kLeastOutlineSharpness) {
            bestSize = size;
            best = region;
        }
    };
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const cv::Point seed(centre.x - window.x + dx * area.width / 5,
                                 centre.y - window.y + dy * area.height / 5);
            for (const auto& labels : segments) {
                const cv::Mat inWindow = labels(window);
                consider(inWindow == inWindow.at<int>(seed));
            }
            if (source == ObjectSource::WholeSegments) {
                continue;
            }
            for (const int tolerance : kTolerances) {
                cv::Mat grown = cv::Mat::zeros(window.height + 2, window.width + 2, CV_8U);
                const cv::Scalar range(tolerance, tolerance, tolerance);
                cv::floodFill(smooth, grown, seed, cv::Scalar(), nullptr, range, range,
                              4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
                consider(grown(cv::Rect(1, 1, window.width, window.height)));
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    cv::Mat mask = cv::Mat::zeros(picture.size(), CV_8U);
    best->copyTo(mask(window));
    return mask;
}

bool hasPlainInside(const cv::Mat& picture, const cv::Mat& mask) {
    const cv::Rect bounds = cv::boundingRect(mask);
    constexpr int kMargin = 10;
    const cv::Rect window = widened(bounds, kMargin) & cv::Rect(0, 0, picture.cols, picture.rows);
    const cv::Mat strength = gradientStrength(picture(window));
    const cv::Mat region = mask(window);
    const cv::Mat inside = morphed(region, 4, false);
    if (cv::countNonZero(inside) == 0) {
        return false;
    }
    // Every part of the outline must run along an edge: a patch of a larger
    // surface is cut off somewhere along no edge at all.
    const double edge = std::max(kLeastInsideCalm * cv::mean(strength, inside)[0], kLeastEdge);
    cv::Mat nearbyEdge;
    cv::dilate(strength, nearbyEdge, cv::getStructuringElement(cv::MORPH_ELLIPSE, {5, 5}));
    const cv::Mat outline = region & ~morphed(region, 1, false);
    const cv::Mat followed = outline & (nearbyEdge >= edge);
    return cv::countNonZero(followed) >= kLeastFollowedOutline * cv::countNonZero(outline);
}

}  // namespace pack_tool
