#pragma once

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace pack_tool {

// A small stand-in for a photo: grainy ground with distinct coloured
// objects and a few lines, drawn the same way every time.
inline cv::Mat syntheticPicture(int width = 320, int height = 208) {
    cv::RNG random(7);
    cv::Mat picture(height, width, CV_8UC3);
    random.fill(picture, cv::RNG::NORMAL, cv::Scalar(120, 140, 110), cv::Scalar(12, 12, 12));
    cv::GaussianBlur(picture, picture, {0, 0}, 0.8);
    for (int i = 0; i < 18; ++i) {
        const cv::Point centre(random.uniform(20, width - 20), random.uniform(20, height - 20));
        const cv::Size axes(random.uniform(6, 16), random.uniform(6, 16));
        const cv::Scalar colour(random.uniform(0, 255), random.uniform(0, 255),
                                random.uniform(0, 255));
        cv::ellipse(picture, centre, axes, random.uniform(0, 180), 0, 360, colour, cv::FILLED,
                    cv::LINE_AA);
    }
    for (int i = 0; i < 4; ++i) {
        const cv::Point from(random.uniform(20, width - 20), random.uniform(20, height - 20));
        const cv::Point to(random.uniform(20, width - 20), random.uniform(20, height - 20));
        cv::line(picture, from, to, cv::Scalar(30, 30, 40), 3, cv::LINE_AA);
    }
    return picture;
}

}  // namespace pack_tool
