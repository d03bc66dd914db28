#include "tools/pack/object_in_rectangle.h"

#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>
#include <vector>

namespace pack_tool {
namespace {

// A string of alike orange lanterns on a dark night, a few pixels apart:
// the ground around any one of them is mostly its neighbours.
struct LanternString {
    cv::Mat picture = cv::Mat(240, 320, CV_8UC3, cv::Scalar(40, 25, 20));
    std::vector<cv::Point> centres;
    static constexpr int kRadius = 14;

    LanternString() {
        cv::RNG random(5);
        cv::Mat grain(picture.size(), CV_8UC3);
        random.fill(grain, cv::RNG::NORMAL, cv::Scalar(0, 0, 0), cv::Scalar(6, 6, 6));
        for (int row = 0; row < 7; ++row) {
            for (int i = 0; i < 10; ++i) {
                centres.emplace_back(20 + 31 * i + (row % 2) * 15, 20 + 31 * row);
                cv::circle(picture, centres.back(), kRadius, cv::Scalar(40, 130, 235), cv::FILLED,
                           cv::LINE_AA);
            }
        }
        picture += grain;
    }
};

TEST(ObjectInRectangle, FindsAnObjectAmongNeighboursThatLookAlike) {
    const LanternString lanterns;
    const cv::Point centre = lanterns.centres[34];
    const int reach = LanternString::kRadius + 3;
    const cv::Rect frame(centre.x - reach, centre.y - reach, 2 * reach + 1, 2 * reach + 1);
    // The ground around it is its neighbours, so the usual search finds none.
    EXPECT_FALSE(objectInRectangle(lanterns.picture, frame));
    const auto mask = objectAmongLookAlikes(lanterns.picture, frame);
    ASSERT_TRUE(mask);
    cv::Mat lantern = cv::Mat::zeros(lanterns.picture.size(), CV_8U);
    cv::circle(lantern, centre, LanternString::kRadius, cv::Scalar(255), cv::FILLED);
    const double covered = cv::countNonZero(*mask & lantern);
    const double outside = cv::countNonZero(*mask & ~lantern);
    EXPECT_GT(covered, 0.85 * cv::countNonZero(lantern));
    EXPECT_LT(outside, 0.2 * covered);
}

}  // namespace
}  // namespace pack_tool
