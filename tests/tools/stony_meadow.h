#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>
#include <vector>

namespace pack_tool {

// A small stand-in for a photo of natural colours at play size (480 wide,
// so one picture pixel is one play pixel): grainy green-grey ground with
// textured brown stones, one red flower and one green leaf at known
// places, drawn the same way every time.
struct StonyMeadow {
    cv::Mat picture;
    std::vector<cv::Rect> stones;  // each stone's bounds
    cv::Rect flower;
    cv::Rect leaf;

    static constexpr int kStoneRadius = 14;
    static constexpr int kFlowerRadius = 16;

    StonyMeadow() : picture(310, 480, CV_8UC3) {
        cv::RNG random(11);
        random.fill(picture, cv::RNG::NORMAL, cv::Scalar(95, 125, 110), cv::Scalar(30, 30, 30));
        cv::GaussianBlur(picture, picture, {0, 0}, 0.8);
        for (const cv::Point centre : {cv::Point(70, 60), cv::Point(220, 80), cv::Point(380, 70),
                                       cv::Point(110, 220), cv::Point(300, 240)}) {
            paintDisc(centre, kStoneRadius, cv::Scalar(40, 60, 90), random);
            stones.push_back(bounds(centre, kStoneRadius));
        }
        const cv::Point bloom(410, 210);
        paintDisc(bloom, kFlowerRadius, cv::Scalar(45, 40, 185), random);
        flower = bounds(bloom, kFlowerRadius);
        const cv::Point stalk(40, 270);
        paintDisc(stalk, kFlowerRadius, cv::Scalar(30, 125, 25), random);
        leaf = bounds(stalk, kFlowerRadius);
    }

private:
    static cv::Rect bounds(cv::Point centre, int radius) {
        return {centre.x - radius, centre.y - radius, 2 * radius + 1, 2 * radius + 1};
    }

    // A disc of the colour with a grain of its own and a darker rim.
    void paintDisc(cv::Point centre, int radius, const cv::Scalar& colour, cv::RNG& random) {
        cv::Mat grain(picture.size(), CV_8UC3);
        random.fill(grain, cv::RNG::NORMAL, colour, cv::Scalar(16, 16, 16));
        cv::Mat disc = cv::Mat::zeros(picture.size(), CV_8U);
        cv::circle(disc, centre, radius, cv::Scalar(255), cv::FILLED, cv::LINE_AA);
        grain.copyTo(picture, disc);
        cv::circle(picture, centre, radius, colour * 0.6, 2, cv::LINE_AA);
    }
};

}  // namespace pack_tool
