/*
 * Works on picture-sized 8-bit masks. Growing and shifting touch only the mask's bounding box, so
 * their cost follows the object's size, not the picture's.
 */
#include "tools/pack/mask_operations.h"

#include <opencv2/imgproc.hpp>

#include "tools/pack/widened_rect.h"

namespace pack_tool {

cv::Mat ellipseElement(int radius) {
    // The element's side is 2*radius+1: radius 4 gives a 9x9 ellipse.
    return cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * radius + 1, 2 * radius + 1});
}

cv::Mat grownMask(const cv::Mat& mask, int pixels) {
    cv::Mat result = cv::Mat::zeros(mask.size(), CV_8U);
    const cv::Rect bounds = cv::boundingRect(mask);
    if (bounds.empty()) {
        return result;
    }
    // One pixel more than the growth, clipped to the picture, so every pixel the dilation can set
    // lies inside the part.
    const cv::Rect part = widened(bounds, pixels + 1) & cv::Rect(0, 0, mask.cols, mask.rows);
    cv::Mat grownPart = result(part);
    // grownPart is a view into result, so the dilation writes into the returned mask directly.
    cv::dilate(mask(part), grownPart, ellipseElement(pixels));
    return result;
}

std::vector<cv::Point> samplePoints(const cv::Mat& mask, std::size_t count) {
    std::vector<cv::Point> points;
    cv::findNonZero(mask, points);
    if (points.size() <= count) {
        return points;
    }
    std::vector<cv::Point> sampled;
    // Takes every step-th point in findNonZero's row order: 10 points and count 4 give step 2.5
    // and indices 0, 2, 5 and 7.
    const double step = static_cast<double>(points.size()) / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
        sampled.push_back(points[static_cast<std::size_t>(static_cast<double>(i) * step)]);
    }
    return sampled;
}

bool insidePicture(const cv::Mat& picture, const cv::Rect& rect, int margin) {
    // The right and bottom edges are exclusive, so a rect reaching the picture's edge passes only
    // with margin 0.
    return rect.x >= margin && rect.y >= margin && rect.x + rect.width <= picture.cols - margin &&
           rect.y + rect.height <= picture.rows - margin;
}

cv::Mat inscribedEllipse(const cv::Size& pictureSize, const cv::Rect& rect) {
    cv::Mat mask = cv::Mat::zeros(pictureSize, CV_8U);
    const cv::Point2f centre(rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f);
    const cv::Size2f size(static_cast<float>(rect.width), static_cast<float>(rect.height));
    cv::ellipse(mask, cv::RotatedRect(centre, size, 0.0f), cv::Scalar(255), cv::FILLED);
    return mask;
}

cv::Mat shiftedMask(const cv::Mat& mask, const cv::Point& offset) {
    cv::Mat result = cv::Mat::zeros(mask.size(), CV_8U);
    const cv::Rect picture(0, 0, mask.cols, mask.rows);
    const cv::Rect bounds = cv::boundingRect(mask);
    // Only the part that lands inside the picture is copied; subtracting the offset maps it back
    // to where it came from.
    const cv::Rect landed = (bounds + offset) & picture;
    if (!landed.empty()) {
        mask(landed - offset).copyTo(result(landed));
    }
    return result;
}

}  // namespace pack_tool
