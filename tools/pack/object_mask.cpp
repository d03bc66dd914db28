#include "tools/pack/object_mask.h"

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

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

}  // namespace

std::optional<cv::Mat> objectMask(const cv::Mat& picture, const cv::Rect& area) {
    const cv::Point centre(area.x + area.width / 2, area.y + area.height / 2);
    const int side = std::min(kLargestWindow, std::max(area.width, area.height) * 8 / 5);
    const cv::Rect window = cv::Rect(centre.x - side / 2, centre.y - side / 2, side, side) &
                            cv::Rect(0, 0, picture.cols, picture.rows);
    cv::Mat smooth;
    cv::GaussianBlur(picture(window), smooth, {0, 0}, 1.5);
    const int smallest = std::max(kSmallestObject, area.area() / 12);

    // Grow regions of similar colour from a few seeds around the centre and
    // keep the largest that closes inside the window.
    std::optional<cv::Mat> best;
    int bestSize = 0;
    for (const int tolerance : kTolerances) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const cv::Point seed(centre.x - window.x + dx * area.width / 5,
                                     centre.y - window.y + dy * area.height / 5);
                cv::Mat grown = cv::Mat::zeros(window.height + 2, window.width + 2, CV_8U);
                const cv::Scalar range(tolerance, tolerance, tolerance);
                const int size = cv::floodFill(
                    smooth, grown, seed, cv::Scalar(), nullptr, range, range,
                    4 | cv::FLOODFILL_FIXED_RANGE | cv::FLOODFILL_MASK_ONLY | (255 << 8));
                if (size < smallest || size <= bestSize) {
                    continue;
                }
                cv::Mat region = filled(grown(cv::Rect(1, 1, window.width, window.height)));
                if (enclosed(region) && solidity(region) >= kLeastSolidity &&
                    standsOut(picture(window), region)) {
                    bestSize = size;
                    best = region;
                }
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

cv::Mat ellipseMask(const cv::Size& pictureSize, const cv::Rect& area) {
    cv::Mat mask = cv::Mat::zeros(pictureSize, CV_8U);
    cv::ellipse(
        mask,
        cv::RotatedRect(cv::Point2f(area.x + area.width / 2.0f, area.y + area.height / 2.0f),
                        cv::Size2f(static_cast<float>(area.width), static_cast<float>(area.height)),
                        0.0f),
        cv::Scalar(255), cv::FILLED);
    return mask;
}

}  // namespace pack_tool
