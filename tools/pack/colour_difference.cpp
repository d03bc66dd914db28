/*
 * Computes a per-pixel CIEDE2000 difference map. Both images are converted to float Lab once, then
 * each pixel pair is scored on its own, and identical pairs are short-cut to zero.
 */
#include "tools/pack/colour_difference.h"

#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>

namespace pack_tool {
namespace {

cv::Mat toLab(const cv::Mat& image) {
    cv::Mat scaled;
    // Scaling to 0..1 floats makes OpenCV give Lab with L in 0..100 and unscaled a and b, the
    // ranges the formula's constants assume.
    image.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    return lab;
}

double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}
double radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

// Hue in degrees, 0 to 360, and a neutral colour with a and b both zero gets 0. Example: a = 0, b
// = -1 gives atan2 of -90 degrees, returned as 270.
double hueAngle(double b, double a) {
    if (a == 0.0 && b == 0.0) {
        return 0.0;
    }
    const double angle = degrees(std::atan2(b, a));
    return angle < 0.0 ? angle + 360.0 : angle;
}

float deltaE2000(const cv::Vec3f& first, const cv::Vec3f& second) {
    const double l1 = first[0], a1 = first[1], b1 = first[2];
    const double l2 = second[0], a2 = second[1], b2 = second[2];
    const double c1 = std::hypot(a1, b1);
    const double c2 = std::hypot(a2, b2);
    const double meanC7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0))));
    // The a axis is stretched by G, which is 0.5 when mean chroma is 0 and falls towards 0 as mean
    // chroma grows well past 25.
    const double a1p = (1.0 + g) * a1;
    const double a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1);
    const double c2p = std::hypot(a2p, b2);
    const double h1p = hueAngle(b1, a1p);
    const double h2p = hueAngle(b2, a2p);

    const double deltaL = l2 - l1;
    const double deltaC = c2p - c1p;
    double deltah = 0.0;
    // The hue difference stays zero when either colour has no chroma, and is otherwise wrapped
    // into -180..180. For hues 350 and 10 it is first -340, then corrected to 20.
    if (c1p * c2p != 0.0) {
        deltah = h2p - h1p;
        if (deltah > 180.0) {
            deltah -= 360.0;
        } else if (deltah < -180.0) {
            deltah += 360.0;
        }
    }
    const double deltaH = 2.0 * std::sqrt(c1p * c2p) * std::sin(radians(deltah / 2.0));

    const double meanL = (l1 + l2) / 2.0;
    const double meanCp = (c1p + c2p) / 2.0;
    double meanHp = h1p + h2p;
    // The mean hue follows the shorter arc. For hues 350 and 10 the gap is 340 and the sum 360, so
    // the mean becomes (360 - 360) / 2 = 0. With a neutral colour the plain sum is kept.
    if (c1p * c2p != 0.0) {
        if (std::abs(h1p - h2p) <= 180.0) {
            meanHp /= 2.0;
        } else if (h1p + h2p < 360.0) {
            meanHp = (meanHp + 360.0) / 2.0;
        } else {
            meanHp = (meanHp - 360.0) / 2.0;
        }
    }
    const double t = 1.0 - 0.17 * std::cos(radians(meanHp - 30.0)) +
                     0.24 * std::cos(radians(2.0 * meanHp)) +
                     0.32 * std::cos(radians(3.0 * meanHp + 6.0)) -
                     0.20 * std::cos(radians(4.0 * meanHp - 63.0));
    const double deltaTheta = 30.0 * std::exp(-std::pow((meanHp - 275.0) / 25.0, 2.0));
    const double meanCp7 = std::pow(meanCp, 7.0);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7.0)));
    const double sl =
        1.0 + 0.015 * std::pow(meanL - 50.0, 2.0) / std::sqrt(20.0 + std::pow(meanL - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    const double rt = -std::sin(radians(2.0 * deltaTheta)) * rc;

    const double termL = deltaL / sl;
    const double termC = deltaC / sc;
    const double termH = deltaH / sh;
    return static_cast<float>(
        std::sqrt(termL * termL + termC * termC + termH * termH + rt * termC * termH));
}

}  // namespace

cv::Mat ciede2000(const cv::Mat& first, const cv::Mat& second) {
    CV_Assert(first.size() == second.size() && first.type() == CV_8UC3 && second.type() == CV_8UC3);
    const cv::Mat lab1 = toLab(first);
    const cv::Mat lab2 = toLab(second);
    cv::Mat result(first.size(), CV_32FC1);
    for (int y = 0; y < first.rows; ++y) {
        const auto* row1 = lab1.ptr<cv::Vec3f>(y);
        const auto* row2 = lab2.ptr<cv::Vec3f>(y);
        auto* out = result.ptr<float>(y);
        for (int x = 0; x < first.cols; ++x) {
            // Equal Lab values skip the formula and give exactly 0.
            out[x] = row1[x] == row2[x] ? 0.0f : deltaE2000(row1[x], row2[x]);
        }
    }
    return result;
}

}  // namespace pack_tool
