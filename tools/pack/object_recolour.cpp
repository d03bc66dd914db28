#include "tools/pack/object_recolour.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/mask_operations.h"

namespace pack_tool {
namespace {

// The least and most change of lightness (L*) a recolour makes: less is
// lost at play size, more turns a thing into its own shadow or glare.
constexpr float kLeastLightnessChange = 14.0f;
constexpr float kMostLightnessChange = 40.0f;
// A target duller than this (CIELAB chroma) greys the object out.
constexpr float kLeastTargetChroma = 12.0f;
// The target's colour must differ this much (a*, b*) from the object's.
constexpr float kLeastColourChange = 15.0f;
// Among the best-scored targets, one of this many is picked.
constexpr std::size_t kChoices = 3;

// How far (CIELAB) a colour may lie from the object's own and still count
// fully as the object's (its grain and shading), and the spread of the
// Gaussian falloff beyond that.
constexpr float kOwnColourReach = 25.0f;
constexpr float kOwnColourSpread = 12.0f;

cv::Mat labOf(const cv::Mat& picture) {
    cv::Mat scaled;
    picture.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    return lab;
}

// The colour most of the object has: the median of each CIELAB channel.
cv::Vec3f dominantColour(const cv::Mat& lab, const cv::Mat& mask) {
    cv::Vec3f dominant;
    for (int c = 0; c < 3; ++c) {
        std::vector<float> values;
        for (int y = 0; y < lab.rows; ++y) {
            const auto* row = lab.ptr<cv::Vec3f>(y);
            const auto* inside = mask.ptr<uchar>(y);
            for (int x = 0; x < lab.cols; ++x) {
                if (inside[x] != 0) {
                    values.push_back(row[x][c]);
                }
            }
        }
        if (values.empty()) {
            return {};
        }
        std::nth_element(values.begin(),
                         values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        dominant[c] = values[values.size() / 2];
    }
    return dominant;
}

}  // namespace

cv::Mat recolouredTo(const cv::Mat& picture, const cv::Mat& object, const cv::Vec3f& target) {
    const cv::Rect bounds =
        cv::boundingRect(grownMask(object, 4)) & cv::Rect(0, 0, picture.cols, picture.rows);
    const cv::Mat original = labOf(picture(bounds));
    cv::Mat lab = original.clone();
    const cv::Vec3f own = dominantColour(original, object(bounds));
    const cv::Vec3f shift = target - own;
    for (int y = 0; y < lab.rows; ++y) {
        auto* row = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < lab.cols; ++x) {
            row[x][0] = std::clamp(row[x][0] + shift[0], 0.0f, 100.0f);
            row[x][1] += shift[1];
            row[x][2] += shift[2];
        }
    }
    cv::Mat recoloured;
    cv::cvtColor(lab, recoloured, cv::COLOR_Lab2BGR);

    // One pixel beyond the outline as well: the camera blends an object's
    // edge into its surroundings, and an edge left in the old colour shows
    // as a rim. Within the outline, only what has the object's own colour
    // takes the new one: a chair's wooden frame stays wood when its
    // upholstery changes, and the ground caught in the rim stays as it was.
    cv::Mat alpha;
    grownMask(object, 1)(bounds).convertTo(alpha, CV_32F, 1.0 / 255.0);
    cv::GaussianBlur(alpha, alpha, {0, 0}, 1.2);
    for (int y = 0; y < alpha.rows; ++y) {
        const auto* colour = original.ptr<cv::Vec3f>(y);
        auto* weight = alpha.ptr<float>(y);
        for (int x = 0; x < alpha.cols; ++x) {
            const float distance =
                std::max(0.0f, static_cast<float>(cv::norm(colour[x] - own)) - kOwnColourReach);
            weight[x] *=
                std::exp(-(distance * distance) / (2.0f * kOwnColourSpread * kOwnColourSpread));
        }
    }
    cv::Mat result = picture.clone();
    cv::Mat region = result(bounds);
    for (int y = 0; y < region.rows; ++y) {
        auto* out = region.ptr<cv::Vec3b>(y);
        const auto* in = recoloured.ptr<cv::Vec3f>(y);
        const auto* weight = alpha.ptr<float>(y);
        for (int x = 0; x < region.cols; ++x) {
            for (int c = 0; c < 3; ++c) {
                const float mixed = weight[x] * in[x][c] * 255.0f + (1.0f - weight[x]) * out[x][c];
                out[x][c] = cv::saturate_cast<uchar>(mixed);
            }
        }
    }
    return result;
}

std::optional<cv::Vec3f> naturalRecolour(const cv::Mat& picture, const cv::Mat& object,
                                         const std::vector<cv::Vec3f>& palette,
                                         std::mt19937& random) {
    const cv::Rect bounds = cv::boundingRect(object);
    if (bounds.empty()) {
        return std::nullopt;
    }
    const cv::Scalar mean = cv::mean(labOf(picture(bounds)), object(bounds));
    std::vector<std::pair<double, cv::Vec3f>> scored;
    for (const cv::Vec3f& colour : palette) {
        const double lightness = std::abs(colour[0] - mean[0]);
        const double colourChange = std::hypot(colour[1] - mean[1], colour[2] - mean[2]);
        if (lightness < kLeastLightnessChange || lightness > kMostLightnessChange ||
            std::hypot(colour[1], colour[2]) < kLeastTargetChroma ||
            colourChange < kLeastColourChange) {
            continue;
        }
        // Lightness shows to every player; a change of colour on top makes
        // it read as another paint rather than a shadow.
        scored.emplace_back(lightness + 0.5 * colourChange, colour);
    }
    if (scored.empty()) {
        return std::nullopt;
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    const std::size_t choices = std::min(kChoices, scored.size());
    const auto pick = std::uniform_int_distribution<std::size_t>(0, choices - 1)(random);
    return scored[pick].second;
}

}  // namespace pack_tool
