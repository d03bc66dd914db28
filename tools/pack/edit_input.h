#pragma once

#include <opencv2/core.hpp>
#include <random>
#include <vector>

namespace pack_tool {

// What an edit works from: the picture, its detail map (see detail_map.h),
// its segments (see picture_segments.h), its palette (see photo_palette.h)
// and the generator's random source.
struct EditInput {
    const cv::Mat& picture;  // 8-bit BGR
    const cv::Mat& detail;
    const std::vector<cv::Mat>& segments;
    const std::vector<cv::Vec3f>& palette;
    std::mt19937& random;
    // A pack author asked for this edit here: ground and landings are
    // looked for longer and further, and a looser fit is taken, for the
    // author to judge, rather than no edit at all.
    bool asked = false;
};

// How many times more places an asked-for edit tries, and how much looser a
// fit it takes.
inline constexpr int kAskedEffort = 4;
inline constexpr double kAskedLooseness = 2.0;

[[nodiscard]] inline double uniformBetween(std::mt19937& random, double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random);
}

}  // namespace pack_tool
