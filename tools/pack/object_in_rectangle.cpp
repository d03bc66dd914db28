#include "tools/pack/object_in_rectangle.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// Background beyond the rectangle that GrabCut learns the ground from.
constexpr int kGroundMargin = 48;
constexpr int kIterations = 10;
// The object must fill at least this share of its rectangle.
constexpr double kLeastShare = 0.05;
// GrabCut starts its colour models from k-means, which draws on OpenCV's
// shared random generator; a fixed state makes the mask repeatable.
constexpr std::uint64_t kRandomState = 0x7A4D5E11;
// Where the rectangle itself is the only ground, the band of it taken as
// ground: a share of its shorter side, and at least a few pixels.
constexpr int kLeastInset = 2;
constexpr int kInsetShare = 8;

// GrabCut's foreground inside `window`, started from `frame`, as a
// picture-sized mask of its largest piece; none when that piece is smaller
// than the least share of `rect`.
std::optional<cv::Mat> largestForeground(const cv::Mat& picture, const cv::Rect& window,
                                         const cv::Rect& frame, const cv::Rect& rect) {
    cv::Mat labels;
    cv::Mat background;
    cv::Mat foreground;
    cv::theRNG().state = kRandomState;
    cv::grabCut(picture(window), labels, frame - window.tl(), background, foreground, kIterations,
                cv::GC_INIT_WITH_RECT);
    const cv::Mat inside = (labels == cv::GC_FGD) | (labels == cv::GC_PR_FGD);

    std::vector<std::vector<cv::Point>> contours;
    cv::findContours(inside, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
    if (contours.empty()) {
        return std::nullopt;
    }
    std::size_t largest = 0;
    for (std::size_t i = 1; i < contours.size(); ++i) {
        if (cv::contourArea(contours[i]) > cv::contourArea(contours[largest])) {
            largest = i;
        }
    }
    if (cv::contourArea(contours[largest]) < kLeastShare * rect.area()) {
        return std::nullopt;
    }
    cv::Mat mask = cv::Mat::zeros(picture.size(), CV_8U);
    cv::Mat part = mask(window);
    cv::drawContours(part, contours, static_cast<int>(largest), cv::Scalar(255), cv::FILLED);
    return mask;
}

}  // namespace

std::optional<cv::Mat> objectInRectangle(const cv::Mat& picture, const cv::Rect& rect) {
    const cv::Rect whole(0, 0, picture.cols, picture.rows);
    if (rect.width < 4 || rect.height < 4 || (rect & whole) != rect) {
        return std::nullopt;
    }
    return largestForeground(picture, widened(rect, kGroundMargin) & whole, rect, rect);
}

std::optional<cv::Mat> objectAmongLookAlikes(const cv::Mat& picture, const cv::Rect& rect) {
    const cv::Rect whole(0, 0, picture.cols, picture.rows);
    if (rect.width < 4 || rect.height < 4 || (rect & whole) != rect) {
        return std::nullopt;
    }
    const int inset = std::max(kLeastInset, std::min(rect.width, rect.height) / kInsetShare);
    const cv::Rect frame(rect.x + inset, rect.y + inset, rect.width - 2 * inset,
                         rect.height - 2 * inset);
    if (frame.width < 2 || frame.height < 2) {
        return std::nullopt;
    }
    return largestForeground(picture, rect, frame, rect);
}

}  // namespace pack_tool
