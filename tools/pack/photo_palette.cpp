/*
 * Finds the colours a photo is mostly made of. It blurs the photo, converts it to CIELAB, and
 * sorts every pixel into a grid cell by L*, a* and b*. Cells with too few pixels are dropped, and
 * up to 24 cell means are returned, most common first. labOfColour converts a single colour with
 * the same float scaling, so its values can be compared with the palette's.
 */
#include "tools/pack/photo_palette.h"

#include <algorithm>
#include <map>
#include <opencv2/imgproc.hpp>
#include <tuple>

namespace pack_tool {
namespace {

// Cell sizes of the grid, in L* and in a* and b*.
constexpr float kLightnessStep = 10.0f;
constexpr float kColourStep = 12.0f;
// A cell must hold this share of the photo to count as one of its colours.
constexpr double kLeastShare = 0.003;
constexpr std::size_t kMostColours = 24;

struct Cell {
    cv::Vec3d sum{};
    int count = 0;
};

}  // namespace

std::vector<cv::Vec3f> photoPalette(const cv::Mat& photo) {
    cv::Mat smooth;
    cv::GaussianBlur(photo, smooth, {0, 0}, 1.5);
    cv::Mat scaled;
    // Float input scaled to 0..1 makes cvtColor give L* in 0..100 and signed a*, b*, not the 8-bit
    // encoded ranges.
    smooth.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    std::map<std::tuple<int, int, int>, Cell> cells;
    for (int y = 0; y < lab.rows; ++y) {
        const auto* row = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < lab.cols; ++x) {
            // a* and b* can be negative, so they need floor: a* = -5 gives floor(-0.42) = -1,
            // where truncation would give 0 and merge -11..11 into one cell twice as wide; L* is
            // never negative, so truncation suffices.
            const auto key = std::tuple{static_cast<int>(row[x][0] / kLightnessStep),
                                        static_cast<int>(std::floor(row[x][1] / kColourStep)),
                                        static_cast<int>(std::floor(row[x][2] / kColourStep))};
            Cell& cell = cells[key];
            cell.sum += cv::Vec3d(row[x][0], row[x][1], row[x][2]);
            ++cell.count;
        }
    }
    std::vector<Cell> common;
    // For a 1000x750 photo this is 750000 × 0.003 = 2250 pixels.
    const double least = kLeastShare * static_cast<double>(lab.total());
    for (const auto& [key, cell] : cells) {
        if (cell.count >= least) {
            common.push_back(cell);
        }
    }
    // A stable sort keeps the map's key order among cells of equal count, so the palette comes out
    // the same on every run.
    std::stable_sort(common.begin(), common.end(),
                     [](const Cell& a, const Cell& b) { return a.count > b.count; });
    std::vector<cv::Vec3f> palette;
    for (const Cell& cell : common) {
        if (palette.size() == kMostColours) {
            break;
        }
        // The mean of the cell's pixels is returned, not the cell's centre.
        const cv::Vec3d mean = cell.sum / cell.count;
        palette.emplace_back(static_cast<float>(mean[0]), static_cast<float>(mean[1]),
                             static_cast<float>(mean[2]));
    }
    return palette;
}

cv::Vec3f labOfColour(const cv::Vec3b& bgr) {
    cv::Mat pixel(1, 1, CV_32FC3, cv::Scalar(bgr[0] / 255.0, bgr[1] / 255.0, bgr[2] / 255.0));
    cv::Mat lab;
    cv::cvtColor(pixel, lab, cv::COLOR_BGR2Lab);
    return lab.at<cv::Vec3f>(0, 0);
}

}  // namespace pack_tool
