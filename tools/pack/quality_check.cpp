/*
 * Checks patched differences against QualityLimits and collects readable problem messages.
 * checkDifference tests one difference: its geometry, seam border, strength of change, number of
 * changed places, play-size visibility and colour range. It returns early on geometry failures,
 * since the later steps need a rectangle inside the picture that its patch covers. checkLevel runs
 * that check for each difference, then applies the rules between pairs, counts the differences
 * that pass, and checks that the copy with every patch pasted shows as many places as there are
 * differences.
 */
#include "tools/pack/quality_check.h"

#include <iomanip>
#include <opencv2/imgproc.hpp>
#include <sstream>

#include "tools/pack/colour_difference.h"
#include "tools/pack/repeated_copies.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// Joins the pieces into one message; numbers with one decimal.
template <typename... Pieces>
std::string message(const Pieces&... pieces) {
    std::ostringstream out;
    // Fixed notation with one decimal affects only floating-point pieces; integers print as they
    // are.
    out << std::fixed << std::setprecision(1);
    (out << ... << pieces);
    return out.str();
}

// A side of the rectangle that lies on the picture's own edge has no base
// beyond it for a seam to show against, so an object that runs off the
// picture can change up to there.
bool borderEqualsBase(const cv::Mat& base, const cv::Mat& pasted, const cv::Rect& rect, int width) {
    const cv::Mat original = base(rect);
    // A side touching the picture's edge gets zero width, so a rectangle at x 0 has no left strip
    // to compare.
    const int top = rect.y > 0 ? width : 0;
    const int bottom = rect.y + rect.height < base.rows ? width : 0;
    const int left = rect.x > 0 ? width : 0;
    const int right = rect.x + rect.width < base.cols ? width : 0;
    for (int y = 0; y < rect.height; ++y) {
        // Rows in the top or bottom band are compared in full; other rows only in the left and
        // right strips.
        const bool wholeRow = y < top || y >= rect.height - bottom;
        const auto* a = original.ptr<cv::Vec3b>(y);
        const auto* b = pasted.ptr<cv::Vec3b>(y);
        for (int x = 0; x < rect.width; ++x) {
            if ((wholeRow || x < left || x >= rect.width - right) && a[x] != b[x]) {
                return false;
            }
        }
    }
    return true;
}

cv::Mat changedPixels(const cv::Mat& base, const cv::Mat& changed, const QualityLimits& limits) {
    cv::Mat difference;
    cv::absdiff(base, changed, difference);
    std::vector<cv::Mat> channels;
    cv::split(difference, channels);
    // A pixel counts as changed when its largest per-channel absolute difference exceeds
    // composeThreshold.
    cv::Mat largest = cv::max(cv::max(channels[0], channels[1]), channels[2]);
    return largest > limits.composeThreshold;
}

// Changes closer than the dilation's reach make one place.
int countPlaces(cv::Mat changed, const QualityLimits& limits) {
    // With composeDilation 3 the kernel is 7x7, so changes separated by up to 6 unchanged pixels
    // join into one place.
    const int size = 2 * limits.composeDilation + 1;
    cv::dilate(changed, changed, cv::getStructuringElement(cv::MORPH_RECT, {size, size}));
    cv::Mat labels;
    // Subtract one for the background label, so an empty mask counts 0 places.
    return cv::connectedComponents(changed, labels, 8, CV_32S) - 1;
}

}  // namespace

bool keepsGap(const cv::Rect& first, const cv::Rect& second, int gap) {
    // Two rectangles keep the gap when, on either axis, one ends at least gap pixels before the
    // other starts. With first at x 0, width 10 and gap 4, a second rectangle starting at x 14 or
    // later passes; touching or overlapping rectangles fail.
    const bool apartOnX =
        first.x + first.width + gap <= second.x || second.x + second.width + gap <= first.x;
    const bool apartOnY =
        first.y + first.height + gap <= second.y || second.y + second.height + gap <= first.y;
    return apartOnX || apartOnY;
}

int countChangedPlaces(const cv::Mat& base, const cv::Mat& changed, const QualityLimits& limits) {
    return countPlaces(changedPixels(base, changed, limits), limits);
}

DifferenceReport checkDifference(const cv::Mat& base, const PhotoColourRange& colours,
                                 const PatchedDifference& difference, const QualityLimits& limits) {
    DifferenceReport report;
    const cv::Rect& rect = difference.rect;
    // The rectangle must be wider and taller than two border widths, so some interior is left to
    // change.
    if (rect.width <= 2 * limits.borderWidth || rect.height <= 2 * limits.borderWidth) {
        report.problems.push_back(
            message("rectangle ", rect.width, "x", rect.height, " is too small"));
        return report;
    }
    // The intersection with the picture differs from the rectangle only when the rectangle reaches
    // outside it.
    if ((rect & cv::Rect(0, 0, base.cols, base.rows)) != rect) {
        report.problems.push_back("rectangle leaves the picture");
        return report;
    }
    if (difference.patch.cols < rect.width || difference.patch.rows < rect.height) {
        report.problems.push_back(message("patch ", difference.patch.cols, "x",
                                          difference.patch.rows, " does not cover its rectangle ",
                                          rect.width, "x", rect.height));
        return report;
    }
    // Only the patch's top-left part of the rectangle's size is used.
    const cv::Mat pasted = difference.patch(cv::Rect(0, 0, rect.width, rect.height));
    // A seam is reported, but checking goes on so that the other problems show as well.
    if (!borderEqualsBase(base, pasted, rect, limits.borderWidth)) {
        report.problems.push_back("the rectangle's border differs from the base (a seam)");
    }

    const cv::Mat deltaE = ciede2000(base(rect), pasted);
    const cv::Mat changed = deltaE >= limits.changedDeltaE;
    const int changedCount = cv::countNonZero(changed);
    report.changedFraction = static_cast<double>(changedCount) / rect.area();
    // The mean is taken over changed pixels only, and is 0 when none changed, so both the fraction
    // and the faintness rules then report.
    report.meanDeltaE = changedCount > 0 ? cv::mean(deltaE, changed)[0] : 0.0;
    if (report.changedFraction < limits.minimumChangedFraction) {
        report.problems.push_back(
            message("only ", 100.0 * report.changedFraction, "% of the rectangle changed"));
    }
    if (report.meanDeltaE < limits.minimumMeanDeltaE) {
        report.problems.push_back(
            message("edit too faint: mean colour difference ", report.meanDeltaE));
    }

    // Only the rectangle changes, so the places it makes all lie within the
    // dilation's reach of it: counting there is counting on the whole picture.
    const int reach = limits.composeDilation + 1;
    // The window takes one pixel beyond the dilation around the rectangle, clipped to the picture.
    const cv::Rect window =
        cv::Rect(rect.x - reach, rect.y - reach, rect.width + 2 * reach, rect.height + 2 * reach) &
        cv::Rect(0, 0, base.cols, base.rows);
    cv::Mat composed = base(window).clone();
    pasted.copyTo(composed(rect - window.tl()));
    report.places = countChangedPlaces(base(window), composed, limits);
    if (report.places != 1) {
        report.problems.push_back(message("the edit shows in ", report.places, " places"));
    }

    report.visibility = measurePlaySizeVisibility(base, difference, limits);
    // Each vision is judged on its own, so one difference can add a message for every vision in
    // kVisions.
    for (std::size_t v = 0; v < kVisions.size(); ++v) {
        if (report.visibility.visibleArea[v] < limits.leastPlayVisibleArea) {
            report.problems.push_back(message("hardly visible at play size to ",
                                              visionName(kVisions[v]), ": ",
                                              report.visibility.visibleArea[v], " of ",
                                              limits.leastPlayVisibleArea, " play pixels"));
        }
    }
    if (report.visibility.lightnessArea < limits.leastPlayVisibleArea) {
        report.problems.push_back(
            message("hardly a change of lightness at play size: ", report.visibility.lightnessArea,
                    " of ", limits.leastPlayVisibleArea, " play pixels"));
    }
    // The share is measured over changed pixels, against the photo's colour range widened by
    // colourRangeMargin.
    report.beyondColourRange = shareBeyondRange(colours, deltaE, pasted, limits.colourRangeMargin);
    if (report.beyondColourRange > limits.mostBeyondColourRange) {
        report.problems.push_back(
            message("colours the photo does not hold (neon): ", 100.0 * report.beyondColourRange,
                    "% of the changed pixels"));
    }
    return report;
}

LevelReport checkLevel(const cv::Mat& base, const std::vector<PatchedDifference>& differences,
                       const QualityLimits& limits) {
    LevelReport level;
    // The colour range is built once per level and shared by every difference's check.
    const PhotoColourRange colours(base, limits.playWidth);
    for (std::size_t i = 0; i < differences.size(); ++i) {
        // Each difference's problems are repeated at level scope, prefixed with its index.
        level.differences.push_back(checkDifference(base, colours, differences[i], limits));
        for (const auto& problem : level.differences.back().problems) {
            level.problems.push_back(message("difference ", i, ": ", problem));
        }
    }
    // Differences in a pair that breaks a rule between two do not pass.
    std::vector<bool> paired(differences.size(), false);
    // Every pair is compared once; a failing pair marks both of its differences as not passing.
    for (std::size_t i = 0; i < differences.size(); ++i) {
        for (std::size_t j = i + 1; j < differences.size(); ++j) {
            if (!keepsGap(differences[i].rect, differences[j].rect, limits.minimumGap)) {
                level.problems.push_back(message("differences ", i, " and ", j,
                                                 " overlap or are closer than ", limits.minimumGap,
                                                 " pixels"));
                paired[i] = true;
                paired[j] = true;
            }
        }
    }
    // A repeated stamp also marks both differences of the pair.
    for (const auto& [first, second] : findRepeatedCopies(base, differences, limits)) {
        level.problems.push_back(message("differences ", first, " and ", second,
                                         " paste the same piece of picture (a repeated stamp)"));
        paired[first] = true;
        paired[second] = true;
    }
    for (std::size_t i = 0; i < differences.size(); ++i) {
        // A difference passes only with no problems of its own and no part in a failing pair.
        if (level.differences[i].problems.empty() && !paired[i]) {
            ++level.passingDifferences;
        }
    }

    // Patches are pasted in order, so where rectangles overlap, the later patch wins.
    cv::Mat composed = base.clone();
    for (const auto& difference : differences) {
        if (patchCoversRectangle(base, difference)) {
            const cv::Rect& rect = difference.rect;
            difference.patch(cv::Rect(0, 0, rect.width, rect.height)).copyTo(composed(rect));
        }
    }
    // The composed copy differs from the base only inside the rectangles, so
    // only they are compared, and the places counted only as far as the
    // dilation reaches from them.
    cv::Mat changed = cv::Mat::zeros(base.size(), CV_8U);
    // An empty Rect unioned with a rectangle gives that rectangle, so reached starts as the first
    // widened rectangle.
    cv::Rect reached;
    for (const auto& difference : differences) {
        if (patchCoversRectangle(base, difference)) {
            const cv::Rect& rect = difference.rect;
            // Pixels are compared only inside the rectangles, since the composed copy matches the
            // base elsewhere.
            changedPixels(base(rect), composed(rect), limits).copyTo(changed(rect));
            reached |= widened(rect, limits.composeDilation + 1);
        }
    }
    reached &= cv::Rect(0, 0, base.cols, base.rows);
    // Places are counted inside the bounding box of all reaches; with no pasted difference the
    // count is 0.
    level.composedPlaces = reached.empty() ? 0 : countPlaces(changed(reached), limits);
    // A difference whose patch did not cover its rectangle adds no place, so the count then falls
    // short of the number of differences.
    if (level.composedPlaces != static_cast<int>(differences.size())) {
        level.problems.push_back(message("the composed copy differs in ", level.composedPlaces,
                                         " places, not ", differences.size()));
    }
    return level;
}

}  // namespace pack_tool
