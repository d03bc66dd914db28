#include "tools/pack/repeated_copies.h"

#include <algorithm>
#include <cmath>
#include <opencv2/imgproc.hpp>
#include <optional>

#include "tools/pack/play_size_visibility.h"

namespace pack_tool {
namespace {

// A channel changed by more than this is part of the edit.
constexpr int kChangedLevel = 12;
// The soft rim a copy fades in over is left out of the piece.
constexpr int kRim = 3;
// Pieces smaller than this, or plainer than this spread of grey, match
// too easily to tell anything.
constexpr int kSmallestPiece = 120;
constexpr double kLeastSpread = 6.0;
// Share of the piece that must land on the other difference's changed pixels.
constexpr double kLeastLanding = 0.5;

// The search first runs at play size, where a copy shows; a place whose
// score there falls this far short of the limit cannot reach it at full
// size, and the full-size search looks only around the places that remain.
constexpr double kCoarseSlack = 0.2;

struct Piece {
    cv::Mat pixels;       // the patch inside the piece's bounds
    cv::Mat mask;         // the piece within those bounds
    cv::Mat shownPixels;  // the same at play size, empty where too small to tell
    cv::Mat shownMask;
};

cv::Mat changedMask(const cv::Mat& base, const PatchedDifference& difference) {
    const cv::Rect& rect = difference.rect;
    cv::Mat change;
    cv::absdiff(base(rect), difference.patch(cv::Rect(0, 0, rect.width, rect.height)), change);
    std::vector<cv::Mat> channels;
    cv::split(change, channels);
    return cv::max(cv::max(channels[0], channels[1]), channels[2]) > kChangedLevel;
}

std::optional<Piece> pastedPiece(const PatchedDifference& difference, const cv::Mat& changed,
                                 double scale) {
    cv::Mat inner;
    // Beyond the rectangle lies the base, so the rim is taken off there too.
    cv::erode(changed, inner,
              cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * kRim + 1, 2 * kRim + 1}), {-1, -1},
              1, cv::BORDER_CONSTANT, cv::Scalar(0));
    if (cv::countNonZero(inner) < kSmallestPiece) {
        return std::nullopt;
    }
    const cv::Rect bounds = cv::boundingRect(inner);
    Piece piece{difference.patch(bounds).clone(), inner(bounds).clone(), {}, {}};
    cv::Mat grey;
    cv::cvtColor(piece.pixels, grey, cv::COLOR_BGR2GRAY);
    cv::Scalar mean;
    cv::Scalar spread;
    cv::meanStdDev(grey, mean, spread, piece.mask);
    if (spread[0] < kLeastSpread) {
        return std::nullopt;
    }
    if (scale < 1.0) {
        const cv::Size shown(static_cast<int>(std::lround(bounds.width * scale)),
                             static_cast<int>(std::lround(bounds.height * scale)));
        if (shown.width > 0 && shown.height > 0) {
            cv::resize(piece.pixels, piece.shownPixels, shown, 0, 0, cv::INTER_AREA);
            cv::Mat shownMask;
            cv::resize(piece.mask, shownMask, shown, 0, 0, cv::INTER_AREA);
            piece.shownMask = shownMask > 127;
            if (cv::countNonZero(piece.shownMask) < kSmallestPiece * scale * scale) {
                piece.shownPixels = cv::Mat();
            }
        }
    }
    return piece;
}

// Scores of the piece at every place in `image`, NaN (a plain place) as -1.
cv::Mat scoresIn(const cv::Mat& image, const cv::Mat& pixels, const cv::Mat& mask) {
    cv::Mat scores;
    cv::matchTemplate(image, pixels, scores, cv::TM_CCOEFF_NORMED, mask);
    cv::patchNaNs(scores, -1.0);
    return scores;
}

// The full-size places worth scoring: all of them, or those near a place
// that came close enough at play size (in the bounds of full-size places).
std::optional<cv::Rect> placesToScore(const Piece& piece, const cv::Mat& image, double scale,
                                      double leastCorrelation) {
    const cv::Rect all(0, 0, image.cols - piece.pixels.cols + 1,
                       image.rows - piece.pixels.rows + 1);
    if (piece.shownPixels.empty()) {
        return all;
    }
    cv::Mat shownImage;
    cv::resize(image, shownImage,
               {static_cast<int>(std::lround(image.cols * scale)),
                static_cast<int>(std::lround(image.rows * scale))},
               0, 0, cv::INTER_AREA);
    if (piece.shownPixels.cols > shownImage.cols || piece.shownPixels.rows > shownImage.rows) {
        return all;
    }
    const cv::Mat near =
        scoresIn(shownImage, piece.shownPixels, piece.shownMask) >= leastCorrelation - kCoarseSlack;
    if (cv::countNonZero(near) == 0) {
        return std::nullopt;
    }
    const cv::Rect shownPlaces = cv::boundingRect(near);
    // A play pixel spans 1/scale picture pixels, and rounding the sizes
    // shifts the grid by up to one more.
    const int reach = static_cast<int>(std::ceil(1.0 / scale)) + 1;
    const cv::Rect places(static_cast<int>(std::floor(shownPlaces.x / scale)) - reach,
                          static_cast<int>(std::floor(shownPlaces.y / scale)) - reach,
                          static_cast<int>(std::ceil(shownPlaces.width / scale)) + 2 * reach,
                          static_cast<int>(std::ceil(shownPlaces.height / scale)) + 2 * reach);
    return places & all;
}

bool pastedInto(const Piece& piece, const PatchedDifference& other, const cv::Mat& otherChanged,
                double scale, double leastCorrelation) {
    const cv::Mat image = other.patch(cv::Rect(0, 0, other.rect.width, other.rect.height));
    if (piece.pixels.cols > image.cols || piece.pixels.rows > image.rows) {
        return false;
    }
    const std::optional<cv::Rect> places = placesToScore(piece, image, scale, leastCorrelation);
    if (!places || places->empty()) {
        return false;
    }
    const cv::Rect searched(places->tl(), places->size() + piece.pixels.size() - cv::Size(1, 1));
    double best = 0.0;
    cv::Point at;
    cv::minMaxLoc(scoresIn(image(searched), piece.pixels, piece.mask), nullptr, &best, nullptr,
                  &at);
    if (best < leastCorrelation) {
        return false;
    }
    const cv::Mat landing =
        otherChanged(cv::Rect(at + places->tl(), piece.mask.size())) & piece.mask;
    return cv::countNonZero(landing) >= kLeastLanding * cv::countNonZero(piece.mask);
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> findRepeatedCopies(
    const cv::Mat& base, const std::vector<PatchedDifference>& differences,
    const QualityLimits& limits) {
    const double scale = playScale(base, limits);
    const double leastCorrelation = limits.repeatedCopyCorrelation;
    std::vector<cv::Mat> changed;
    std::vector<std::optional<Piece>> pieces;
    for (const auto& difference : differences) {
        const bool usable = patchCoversRectangle(base, difference);
        changed.push_back(usable ? changedMask(base, difference) : cv::Mat());
        pieces.push_back(usable ? pastedPiece(difference, changed.back(), scale) : std::nullopt);
    }
    std::vector<std::pair<std::size_t, std::size_t>> repeated;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        for (std::size_t j = i + 1; j < differences.size(); ++j) {
            if (changed[i].empty() || changed[j].empty()) {
                continue;
            }
            const bool same = (pieces[i] && pastedInto(*pieces[i], differences[j], changed[j],
                                                       scale, leastCorrelation)) ||
                              (pieces[j] && pastedInto(*pieces[j], differences[i], changed[i],
                                                       scale, leastCorrelation));
            if (same) {
                repeated.emplace_back(i, j);
            }
        }
    }
    return repeated;
}

}  // namespace pack_tool
