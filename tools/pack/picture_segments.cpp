#include "tools/pack/picture_segments.h"

#include <opencv2/ximgproc/segmentation.hpp>

namespace pack_tool {
namespace {

// Larger values merge more, giving larger regions.
constexpr float kScales[] = {150.0f, 400.0f, 1000.0f};
// Smoothing before the cut, so JPEG noise does not split regions.
constexpr double kSmoothing = 0.8;
// Regions smaller than this are merged into a neighbour.
constexpr int kSmallestRegion = 80;

}  // namespace

std::vector<cv::Mat> segmentPicture(const cv::Mat& picture) {
    std::vector<cv::Mat> scales;
    for (const float scale : kScales) {
        const auto segmentation =
            cv::ximgproc::segmentation::createGraphSegmentation(kSmoothing, scale, kSmallestRegion);
        cv::Mat labels;
        segmentation->processImage(picture, labels);
        scales.push_back(labels);
    }
    return scales;
}

}  // namespace pack_tool
