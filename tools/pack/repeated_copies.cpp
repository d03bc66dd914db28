#include "tools/pack/repeated_copies.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>
#include <optional>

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

struct Piece {
    cv::Mat pixels;  // the patch inside the piece's bounds
    cv::Mat mask;    // the piece within those bounds
};

cv::Mat changedMask(const cv::Mat& base, const PatchedDifference& difference) {
    const cv::Rect& rect = difference.rect;
    cv::Mat change;
    cv::absdiff(base(rect), difference.patch(cv::Rect(0, 0, rect.width, rect.height)), change);
    std::vector<cv::Mat> channels;
    cv::split(change, channels);
    return cv::max(cv::max(channels[0], channels[1]), channels[2]) > kChangedLevel;
}

std::optional<Piece> pastedPiece(const PatchedDifference& difference, const cv::Mat& changed) {
    cv::Mat inner;
    // Beyond the rectangle lies the base, so the rim is taken off there too.
    cv::erode(changed, inner,
              cv::getStructuringElement(cv::MORPH_ELLIPSE, {2 * kRim + 1, 2 * kRim + 1}), {-1, -1},
              1, cv::BORDER_CONSTANT, cv::Scalar(0));
    if (cv::countNonZero(inner) < kSmallestPiece) {
        return std::nullopt;
    }
    const cv::Rect bounds = cv::boundingRect(inner);
    Piece piece{difference.patch(bounds).clone(), inner(bounds).clone()};
    cv::Mat grey;
    cv::cvtColor(piece.pixels, grey, cv::COLOR_BGR2GRAY);
    cv::Scalar mean;
    cv::Scalar spread;
    cv::meanStdDev(grey, mean, spread, piece.mask);
    if (spread[0] < kLeastSpread) {
        return std::nullopt;
    }
    return piece;
}

bool pastedInto(const Piece& piece, const PatchedDifference& other, const cv::Mat& otherChanged,
                double leastCorrelation) {
    const cv::Mat image = other.patch(cv::Rect(0, 0, other.rect.width, other.rect.height));
    if (piece.pixels.cols > image.cols || piece.pixels.rows > image.rows) {
        return false;
    }
    cv::Mat scores;
    cv::matchTemplate(image, piece.pixels, scores, cv::TM_CCOEFF_NORMED, piece.mask);
    cv::patchNaNs(scores, -1.0);
    double best = 0.0;
    cv::Point at;
    cv::minMaxLoc(scores, nullptr, &best, nullptr, &at);
    if (best < leastCorrelation) {
        return false;
    }
    const cv::Mat landing = otherChanged(cv::Rect(at, piece.mask.size())) & piece.mask;
    return cv::countNonZero(landing) >= kLeastLanding * cv::countNonZero(piece.mask);
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> findRepeatedCopies(
    const cv::Mat& base, const std::vector<PatchedDifference>& differences,
    double leastCorrelation) {
    std::vector<cv::Mat> changed;
    std::vector<std::optional<Piece>> pieces;
    for (const auto& difference : differences) {
        const bool usable = patchCoversRectangle(base, difference);
        changed.push_back(usable ? changedMask(base, difference) : cv::Mat());
        pieces.push_back(usable ? pastedPiece(difference, changed.back()) : std::nullopt);
    }
    std::vector<std::pair<std::size_t, std::size_t>> repeated;
    for (std::size_t i = 0; i < differences.size(); ++i) {
        for (std::size_t j = i + 1; j < differences.size(); ++j) {
            if (changed[i].empty() || changed[j].empty()) {
                continue;
            }
            const bool same =
                (pieces[i] &&
                 pastedInto(*pieces[i], differences[j], changed[j], leastCorrelation)) ||
                (pieces[j] && pastedInto(*pieces[j], differences[i], changed[i], leastCorrelation));
            if (same) {
                repeated.emplace_back(i, j);
            }
        }
    }
    return repeated;
}

}  // namespace pack_tool
