#include "tools/pack/photo_colour_range.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/colour_difference.h"

namespace pack_tool {
namespace {

// Single pixels hold JPEG colour noise; a slight blur leaves the colours of
// things.
constexpr double kNoiseBlur = 1.0;
// The range ignores the rarest colours: a few specks are no part of the scene.
constexpr double kRangePercentile = 0.99;
// A cell (band and sector) with fewer pixels than this share of the photo
// says nothing about what the scene holds there.
constexpr double kLeastCellShare = 0.0005;
// Colours this dull are greys and browns of any hue: every scene may hold them.
constexpr float kAlwaysHeldChroma = 12.0f;
// From this colour difference on a pixel counts as changed.
constexpr double kChangedDeltaE = 4.0;

cv::Mat labOf(const cv::Mat& picture) {
    cv::Mat smooth;
    cv::GaussianBlur(picture, smooth, {0, 0}, kNoiseBlur);
    cv::Mat scaled;
    smooth.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    return lab;
}

int bandOf(float lightness) {
    return std::clamp(static_cast<int>(lightness / 10.0f), 0, PhotoColourRange::kBands - 1);
}

int sectorOf(float a, float b) {
    double angle = std::atan2(b, a) * 180.0 / std::numbers::pi;
    if (angle < 0.0) {
        angle += 360.0;
    }
    return std::clamp(static_cast<int>(angle / (360.0 / PhotoColourRange::kSectors)), 0,
                      PhotoColourRange::kSectors - 1);
}

float percentile(std::vector<float>& values, double share) {
    if (values.empty()) {
        return 0.0f;
    }
    const auto at = values.begin() +
                    static_cast<std::ptrdiff_t>(static_cast<double>(values.size() - 1) * share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

PhotoColourRange::PhotoColourRange(const cv::Mat& photo) {
    const cv::Mat lab = labOf(photo);
    std::vector<std::vector<float>> chromas(kBands * kSectors);
    std::vector<float> lightnesses;
    lightnesses.reserve(lab.total());
    for (int y = 0; y < lab.rows; ++y) {
        const auto* row = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < lab.cols; ++x) {
            const float chroma = std::hypot(row[x][1], row[x][2]);
            const auto cell = static_cast<std::size_t>(bandOf(row[x][0]) * kSectors +
                                                       sectorOf(row[x][1], row[x][2]));
            chromas[cell].push_back(chroma);
            lightnesses.push_back(row[x][0]);
        }
    }
    const auto least = std::max<std::size_t>(
        1, static_cast<std::size_t>(kLeastCellShare * static_cast<double>(lab.total())));
    std::array<std::array<float, kSectors>, kBands> own{};
    for (int band = 0; band < kBands; ++band) {
        for (int sector = 0; sector < kSectors; ++sector) {
            auto& values = chromas[static_cast<std::size_t>(band * kSectors + sector)];
            own[static_cast<std::size_t>(band)][static_cast<std::size_t>(sector)] =
                values.size() >= least ? percentile(values, kRangePercentile) : 0.0f;
        }
    }
    // A cell's limit is the most of its own and its neighbours': colours
    // change smoothly with light and shade, and one cell says little.
    for (int band = 0; band < kBands; ++band) {
        for (int sector = 0; sector < kSectors; ++sector) {
            float most = 0.0f;
            for (int nearBand = std::max(0, band - 1); nearBand <= std::min(kBands - 1, band + 1);
                 ++nearBand) {
                for (int step = -1; step <= 1; ++step) {
                    const int nearSector = (sector + step + kSectors) % kSectors;
                    most = std::max(most, own[static_cast<std::size_t>(nearBand)]
                                             [static_cast<std::size_t>(nearSector)]);
                }
            }
            mostChroma_[static_cast<std::size_t>(band)][static_cast<std::size_t>(sector)] = most;
        }
    }
    darkest_ = percentile(lightnesses, 1.0 - kRangePercentile);
    lightest_ = percentile(lightnesses, kRangePercentile);
}

bool PhotoColourRange::holds(const cv::Vec3f& lab, double margin) const {
    if (lab[0] > lightest_ + margin || lab[0] < darkest_ - margin) {
        return false;
    }
    const float chroma = std::hypot(lab[1], lab[2]);
    if (chroma <= kAlwaysHeldChroma) {
        return true;
    }
    const auto band = static_cast<std::size_t>(bandOf(lab[0]));
    const auto sector = static_cast<std::size_t>(sectorOf(lab[1], lab[2]));
    return chroma <= mostChroma_[band][sector] + margin;
}

double shareBeyondRange(const PhotoColourRange& range, const cv::Mat& before, const cv::Mat& after,
                        double margin) {
    const cv::Mat changed = ciede2000(before, after) >= kChangedDeltaE;
    const cv::Mat lab = labOf(after);
    int count = 0;
    int beyond = 0;
    for (int y = 0; y < lab.rows; ++y) {
        const auto* row = lab.ptr<cv::Vec3f>(y);
        const auto* mask = changed.ptr<uchar>(y);
        for (int x = 0; x < lab.cols; ++x) {
            if (mask[x] != 0) {
                ++count;
                beyond += range.holds(row[x], margin) ? 0 : 1;
            }
        }
    }
    return count == 0 ? 0.0 : static_cast<double>(beyond) / count;
}

}  // namespace pack_tool
