#include "tools/pack/ground_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <opencv2/imgproc.hpp>
#include <random>
#include <vector>

#include "tools/pack/detail_map.h"
#include "tools/pack/mask_operations.h"

namespace pack_tool {
namespace {

// Smooth, out-of-focus ground (a sky or a blurred meadow): shading that
// changes across the picture, a faint grain, and a soft-edged dark blossom
// to take away.
struct BlurredGround {
    cv::Mat ground = cv::Mat(240, 360, CV_8UC3);
    cv::Mat picture;
    cv::Mat blossom = cv::Mat::zeros(240, 360, CV_8U);

    BlurredGround() {
        // A bright blur of light beside the blossom, as out-of-focus
        // backgrounds have: shading no copied piece from elsewhere matches.
        for (int y = 0; y < ground.rows; ++y) {
            for (int x = 0; x < ground.cols; ++x) {
                const double glow =
                    std::exp(-(std::pow(x - 230, 2) + std::pow(y - 100, 2)) / (2.0 * 45.0 * 45.0));
                ground.at<cv::Vec3b>(y, x) = cv::Vec3b(static_cast<uchar>(50 + 150 * glow),
                                                       static_cast<uchar>(70 + 170 * glow),
                                                       static_cast<uchar>(60 + 120 * glow));
            }
        }
        cv::Mat grain(ground.size(), CV_8UC3);
        cv::RNG(9).fill(grain, cv::RNG::NORMAL, cv::Scalar(0, 0, 0), cv::Scalar(3, 3, 3));
        ground += grain;
        cv::Mat soft = cv::Mat::zeros(ground.size(), CV_32F);
        const cv::Point centre(180, 120);
        cv::circle(soft, centre, 16, cv::Scalar(1.0), cv::FILLED);
        cv::GaussianBlur(soft, soft, {0, 0}, 2.5);
        cv::Mat soft3;
        cv::merge(std::vector<cv::Mat>{soft, soft, soft}, soft3);
        cv::Mat base;
        ground.convertTo(base, CV_32FC3);
        const cv::Mat dark(ground.size(), CV_32FC3, cv::Scalar(30, 40, 70));
        cv::Mat mixed = base + soft3.mul(dark - base);
        mixed.convertTo(picture, CV_8UC3);
        cv::circle(blossom, centre, 20, cv::Scalar(255), cv::FILLED);
    }
};

TEST(GroundFill, LeavesNoRingOnBlurredGround) {
    const BlurredGround scene;
    const cv::Mat detail = detailMap(scene.picture);
    const std::vector<cv::Mat> segments;
    const std::vector<cv::Vec3f> palette;
    std::mt19937 random(4);
    const EditInput input{scene.picture, detail, segments, palette, random, true};
    const auto filled = coverWithGround(input, scene.blossom);
    ASSERT_TRUE(filled);
    // Shading seen as a player sees it, without the grain: where the
    // blossom was, and in a band around it, it must be the ground's own.
    cv::Mat seen;
    cv::Mat truth;
    cv::GaussianBlur(*filled, seen, {0, 0}, 2.0);
    cv::GaussianBlur(scene.ground, truth, {0, 0}, 2.0);
    const cv::Mat around = grownMask(scene.blossom, 10);
    cv::Mat gap;
    cv::absdiff(seen, truth, gap);
    std::vector<cv::Mat> channels;
    cv::split(gap, channels);
    const cv::Mat largest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    double worst = 0.0;
    cv::minMaxLoc(largest, nullptr, &worst, nullptr, nullptr, around);
    // A membrane cannot follow the glow's curve exactly; a few levels off
    // is far below what shows as a ring or a ghost.
    EXPECT_LT(worst, 16.0);
}

}  // namespace
}  // namespace pack_tool
