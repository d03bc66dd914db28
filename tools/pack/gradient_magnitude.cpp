/*
 * Takes Scharr derivatives in x and y as 32-bit float and combines them per pixel as sqrt(dx² +
 * dy²).
 */
#include "tools/pack/gradient_magnitude.h"

#include <opencv2/imgproc.hpp>

namespace pack_tool {

cv::Mat gradientMagnitude(const cv::Mat& grey) {
    cv::Mat dx;
    cv::Mat dy;
    cv::Scharr(grey, dx, CV_32F, 1, 0);
    cv::Scharr(grey, dy, CV_32F, 0, 1);
    cv::Mat magnitude;
    cv::magnitude(dx, dy, magnitude);
    return magnitude;
}

}  // namespace pack_tool
