#include "tools/pack/photo_colour_range.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <numeric>
#include <opencv2/imgproc.hpp>
#include <span>
#include <vector>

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

cv::Mat withoutNoise(const cv::Mat& picture) {
    cv::Mat smooth;
    cv::GaussianBlur(picture, smooth, {0, 0}, kNoiseBlur);
    return smooth;
}

cv::Mat labOfSmooth(const cv::Mat& smooth) {
    cv::Mat scaled;
    smooth.convertTo(scaled, CV_32FC3, 1.0 / 255.0);
    cv::Mat lab;
    cv::cvtColor(scaled, lab, cv::COLOR_BGR2Lab);
    return lab;
}

cv::Mat labOf(const cv::Mat& picture) {
    return labOfSmooth(withoutNoise(picture));
}

// The noise-free photo at the width a player sees it, its pixels picked
// rather than averaged: averaging neighbours would dull the most saturated
// colours the scene holds, while picking keeps their share.
cv::Mat pickedAt(const cv::Mat& smooth, int shownWidth) {
    if (shownWidth <= 0 || smooth.cols <= shownWidth) {
        return smooth;
    }
    const double scale = static_cast<double>(shownWidth) / smooth.cols;
    const cv::Size shown(shownWidth,
                         std::max(1, static_cast<int>(std::lround(smooth.rows * scale))));
    cv::Mat picked;
    cv::resize(smooth, picked, shown, 0, 0, cv::INTER_NEAREST);
    return picked;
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

// The position of the value at `share` of the way up `count` sorted values.
std::ptrdiff_t rankAt(std::size_t count, double share) {
    return static_cast<std::ptrdiff_t>(static_cast<double>(count - 1) * share);
}

float percentile(std::span<float> values, double share) {
    if (values.empty()) {
        return 0.0f;
    }
    const auto at = values.begin() + rankAt(values.size(), share);
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

}  // namespace

PhotoColourRange::PhotoColourRange(const cv::Mat& photo, int shownWidth) {
    const cv::Mat lab = labOfSmooth(pickedAt(withoutNoise(photo), shownWidth));
    // Each pixel's chroma goes to its cell; counting the cells first lets
    // them share one buffer, filled without growing.
    std::vector<std::uint16_t> cells(lab.total());
    std::vector<float> chromas(lab.total());
    std::vector<float> lightnesses(lab.total());
    std::vector<std::size_t> ends(kBands * kSectors + 1, 0);
    std::size_t i = 0;
    for (int y = 0; y < lab.rows; ++y) {
        const auto* row = lab.ptr<cv::Vec3f>(y);
        for (int x = 0; x < lab.cols; ++x, ++i) {
            chromas[i] = std::hypot(row[x][1], row[x][2]);
            cells[i] = static_cast<std::uint16_t>(bandOf(row[x][0]) * kSectors +
                                                  sectorOf(row[x][1], row[x][2]));
            lightnesses[i] = row[x][0];
            ++ends[cells[i] + 1];
        }
    }
    std::partial_sum(ends.begin(), ends.end(), ends.begin());
    std::vector<float> byCell(lab.total());
    std::vector<std::size_t> next(ends.begin(), ends.end() - 1);
    for (i = 0; i < cells.size(); ++i) {
        byCell[next[cells[i]]++] = chromas[i];
    }
    const auto least = std::max<std::size_t>(
        1, static_cast<std::size_t>(kLeastCellShare * static_cast<double>(lab.total())));
    std::array<std::array<float, kSectors>, kBands> own{};
    for (int band = 0; band < kBands; ++band) {
        for (int sector = 0; sector < kSectors; ++sector) {
            const auto cell = static_cast<std::size_t>(band * kSectors + sector);
            const std::span<float> values(byCell.data() + ends[cell], ends[cell + 1] - ends[cell]);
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
    // The lightest lies among the values the search for the darkest left
    // above it, so the second search needs only those.
    darkest_ = 0.0f;
    lightest_ = 0.0f;
    if (!lightnesses.empty()) {
        const auto darkest =
            lightnesses.begin() + rankAt(lightnesses.size(), 1.0 - kRangePercentile);
        std::nth_element(lightnesses.begin(), darkest, lightnesses.end());
        darkest_ = *darkest;
        const auto lightest = lightnesses.begin() + rankAt(lightnesses.size(), kRangePercentile);
        if (lightest != darkest) {
            std::nth_element(darkest + 1, lightest, lightnesses.end());
        }
        lightest_ = *lightest;
    }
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

double shareBeyondRange(const PhotoColourRange& range, const cv::Mat& deltaE, const cv::Mat& after,
                        double margin) {
    const cv::Mat changed = deltaE >= kChangedDeltaE;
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
