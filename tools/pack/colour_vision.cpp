/*
 * Simulates how a picture looks under red-green colour vision deficiency. Each 8-bit pixel is
 * decoded to linear sRGB through a table built once, multiplied by the chosen 3x3 matrix, and
 * encoded back to 8 bits. Typical vision skips this work and returns a copy.
 */
#include "tools/pack/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace pack_tool {
namespace {

// Rows give linear red, green and blue as the viewer sees them from the
// linear red, green and blue of the picture.
const cv::Matx33f kDeuteranopia(0.367322f, 0.860646f, -0.227968f,  //
                                0.280085f, 0.672501f, 0.047413f,   //
                                -0.011820f, 0.042940f, 0.968881f);
const cv::Matx33f kProtanopia(0.152286f, 1.052583f, -0.204868f,  //
                              0.114503f, 0.786281f, 0.099216f,   //
                              -0.003882f, -0.048116f, 1.051998f);

float toLinear(float value) {
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

float fromLinear(float value) {
    // The matrices hold negative and above-one coefficients, so results can leave 0..1 and are
    // clamped before the power curve.
    const float clamped = std::clamp(value, 0.0f, 1.0f);
    return clamped <= 0.0031308f ? clamped * 12.92f
                                 : 1.055f * std::pow(clamped, 1.0f / 2.4f) - 0.055f;
}

// sRGB decoding of every 8-bit value, computed once.
const std::array<float, 256>& linearTable() {
    // A function-local static is built on the first call only, and the language makes that first
    // initialisation happen once even with several threads.
    static const std::array<float, 256> table = [] {
        std::array<float, 256> values{};
        for (int i = 0; i < 256; ++i) {
            values[static_cast<std::size_t>(i)] = toLinear(static_cast<float>(i) / 255.0f);
        }
        return values;
    }();
    return table;
}

}  // namespace

std::string_view visionName(Vision vision) {
    switch (vision) {
        case Vision::Typical:
            return "typical vision";
        case Vision::Deuteranopia:
            return "deuteranopia";
        case Vision::Protanopia:
            return "protanopia";
    }
    // Reached only for a value outside the three named enumerators.
    return "";
}

cv::Mat simulateVision(const cv::Mat& picture, Vision vision) {
    CV_Assert(picture.type() == CV_8UC3);
    if (vision == Vision::Typical) {
        return picture.clone();
    }
    const cv::Matx33f& matrix = vision == Vision::Deuteranopia ? kDeuteranopia : kProtanopia;
    const auto& linear = linearTable();
    cv::Mat seen(picture.size(), CV_8UC3);
    for (int y = 0; y < picture.rows; ++y) {
        const auto* in = picture.ptr<cv::Vec3b>(y);
        auto* out = seen.ptr<cv::Vec3b>(y);
        for (int x = 0; x < picture.cols; ++x) {
            // OpenCV stores pixels as BGR, so channels are read in reverse to give the matrix red,
            // green, blue, and are written back reversed at out[x][2 - c].
            const cv::Vec3f rgb(linear[in[x][2]], linear[in[x][1]], linear[in[x][0]]);
            const cv::Vec3f result = matrix * rgb;
            for (int c = 0; c < 3; ++c) {
                out[x][2 - c] = cv::saturate_cast<uchar>(fromLinear(result[c]) * 255.0f);
            }
        }
    }
    return seen;
}

}  // namespace pack_tool
