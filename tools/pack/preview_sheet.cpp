/*
 * Draws the review sheets. Pictures are scaled to the size one copy takes in a game window, the
 * differences are pasted, outlined and numbered, and the result is simulated under colour visions.
 * Everything is laid out on a dark background with titles. copiesSheet and closeUpPages both
 * derive their scale from shownCopySize and build images from the same helpers: titled,
 * besideEachOther, underEachOther and shownAt.
 */
#include "tools/pack/preview_sheet.h"

#include <algorithm>
#include <opencv2/imgproc.hpp>

#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// Colours are in OpenCV's BGR order.
const cv::Scalar kBackground(40, 40, 40);
const cv::Scalar kText(235, 235, 235);
const cv::Scalar kMark(0, 230, 255);
constexpr int kGap = 12;
constexpr int kTitleBand = 24;
// The game's hit rectangles are the differences grown by this much.
constexpr int kHitGrowth = 2;
// Picture pixels shown around a difference in its close-ups.
constexpr int kCloseUpContext = 32;

cv::Mat titled(const cv::Mat& content, const std::string& title) {
    int baseline = 0;
    const cv::Size text = cv::getTextSize(title, cv::FONT_HERSHEY_SIMPLEX, 0.5, 1, &baseline);
    // The sheet grows wider than the content when the title needs more room, keeping 8 pixels of
    // padding.
    cv::Mat result(content.rows + kTitleBand, std::max(content.cols, text.width + 8), CV_8UC3,
                   kBackground);
    content.copyTo(result(cv::Rect(0, kTitleBand, content.cols, content.rows)));
    // The text baseline sits 7 pixels above the band's bottom, at y 17.
    cv::putText(result, title, {4, kTitleBand - 7}, cv::FONT_HERSHEY_SIMPLEX, 0.5, kText, 1,
                cv::LINE_AA);
    return result;
}

// Images side by side, `gap` apart, aligned at the top.
cv::Mat besideEachOther(const std::vector<cv::Mat>& images, int gap) {
    int width = 0;
    int height = 0;
    for (const auto& image : images) {
        // The gap is added only between images: widths 100 and 80 with a gap of 12 give 192.
        width += image.cols + (width > 0 ? gap : 0);
        height = std::max(height, image.rows);
    }
    // A width and height of at least 1 keep an empty list from producing an empty Mat.
    cv::Mat row(std::max(height, 1), std::max(width, 1), CV_8UC3, kBackground);
    int x = 0;
    for (const auto& image : images) {
        image.copyTo(row(cv::Rect(x, 0, image.cols, image.rows)));
        x += image.cols + gap;
    }
    return row;
}

cv::Mat underEachOther(const std::vector<cv::Mat>& images, int gap) {
    int width = 0;
    int height = 0;
    for (const auto& image : images) {
        width = std::max(width, image.cols);
        // The same layout on the vertical axis: heights add up with gaps between them, and the
        // widest image sets the width.
        height += image.rows + (height > 0 ? gap : 0);
    }
    cv::Mat column(std::max(height, 1), std::max(width, 1), CV_8UC3, kBackground);
    int y = 0;
    for (const auto& image : images) {
        image.copyTo(column(cv::Rect(0, y, image.cols, image.rows)));
        y += image.rows + gap;
    }
    return column;
}

cv::Mat withEveryDifference(const LevelImages& level) {
    cv::Mat copy = level.base.clone();
    for (const auto& difference : level.differences) {
        // Patches that do not cover their rectangle are left out rather than read beyond their
        // size.
        if (patchCoversRectangle(level.base, difference)) {
            const cv::Rect& rect = difference.rect;
            difference.patch(cv::Rect(0, 0, rect.width, rect.height)).copyTo(copy(rect));
        }
    }
    return copy;
}

// Scaled bilinearly, as the game scales its copies.
cv::Mat shownAt(const cv::Mat& picture, double scale) {
    cv::Mat shown;
    // Sizes are truncated, not rounded, and kept at least 1 pixel.
    const cv::Size size(std::max(1, static_cast<int>(picture.cols * scale)),
                        std::max(1, static_cast<int>(picture.rows * scale)));
    cv::resize(picture, shown, size, 0, 0, cv::INTER_LINEAR);
    return shown;
}

cv::Rect scaledRect(const cv::Rect& rect, double scale) {
    // Each field is truncated like shownAt's size, so the outlines line up with the scaled copy.
    return {static_cast<int>(rect.x * scale), static_cast<int>(rect.y * scale),
            static_cast<int>(rect.width * scale), static_cast<int>(rect.height * scale)};
}

// Outlines every hit rectangle and writes its number beside it.
void numberDifferences(cv::Mat& copy, const LevelImages& level, double scale) {
    for (std::size_t u = 0; u < level.differences.size(); ++u) {
        // The outline grows by kHitGrowth in shown pixels, after scaling, as the game grows its
        // hit rectangles.
        const cv::Rect hit = widened(scaledRect(level.differences[u].rect, scale), kHitGrowth);
        cv::rectangle(copy, hit, kMark, 1);
        const std::string number = std::to_string(u);
        int baseline = 0;
        const cv::Size text = cv::getTextSize(number, cv::FONT_HERSHEY_SIMPLEX, 0.4, 1, &baseline);
        // The label goes above the outline when it fits inside the image; otherwise it sits just
        // inside the outline's top edge.
        const int top = hit.y - text.height - 4 >= 0 ? hit.y - text.height - 4 : hit.y + 1;
        const cv::Rect label(hit.x, top, text.width + 4, text.height + 4);
        // A black box behind the number keeps it readable on any photo.
        cv::rectangle(copy, label, cv::Scalar(0, 0, 0), cv::FILLED);
        cv::putText(copy, number, {label.x + 2, label.y + text.height + 1},
                    cv::FONT_HERSHEY_SIMPLEX, 0.4, kMark, 1, cv::LINE_AA);
    }
}

}  // namespace

// For a 480x640 window, half is 315 and the area ratio is about 1.52. A 1200x900 picture (ratio
// 1.33) is narrower, so it fits the height: 1200*315/900 = 420 wide by 315 high. Integer division
// truncates both results.
cv::Size shownCopySize(const cv::Size& window, const cv::Size& picture) {
    const int half = (window.height - 10) / 2;
    const double areaRatio = static_cast<double>(window.width) / half;
    const double pictureRatio = static_cast<double>(picture.width) / picture.height;
    if (areaRatio > pictureRatio) {
        return {picture.width * half / picture.height, half};
    }
    return {window.width, picture.height * window.width / picture.width};
}

cv::Mat copiesSheet(const ReviewedLevel& level, const cv::Size& window,
                    const std::vector<Vision>& visions) {
    const cv::Mat& base = level.images.base;
    // The scale follows the shown width; the 420-wide example above gives 0.35.
    const double scale = static_cast<double>(shownCopySize(window, base.size()).width) / base.cols;
    const cv::Mat before = shownAt(base, scale);
    const cv::Mat after = shownAt(withEveryDifference(level.images), scale);
    std::vector<cv::Mat> rows;
    for (const Vision vision : visions) {
        cv::Mat left = simulateVision(before, vision);
        // Only the first vision's left copy is outlined and numbered; later rows show the unmarked
        // photo. The marks are drawn after simulateVision, so they keep kMark's colour.
        if (rows.empty()) {
            numberDifferences(left, level.images, scale);
        }
        const std::string title = std::string(visionName(vision)) + ", " +
                                  std::to_string(window.width) + "x" +
                                  std::to_string(window.height) + " window: photo | all " +
                                  std::to_string(level.images.differences.size()) + " differences";
        // The row title lists the vision, the window size and the number of differences, including
        // any whose patch was not pasted.
        rows.push_back(titled(besideEachOther({left, simulateVision(after, vision)}, kGap), title));
    }
    return titled(underEachOther(rows, kGap), level.title);
}

std::vector<cv::Mat> closeUpPages(const ReviewedLevel& level, const cv::Size& window, int magnify,
                                  std::size_t perPage) {
    const cv::Mat& base = level.images.base;
    const double scale = static_cast<double>(shownCopySize(window, base.size()).width) / base.cols;
    const cv::Rect picture(0, 0, base.cols, base.rows);
    std::vector<cv::Mat> cells;
    for (std::size_t u = 0; u < level.images.differences.size(); ++u) {
        const auto& difference = level.images.differences[u];
        if (!patchCoversRectangle(base, difference)) {
            continue;
        }
        const cv::Rect& rect = difference.rect;
        // The close-up shows kCloseUpContext picture pixels on each side of the difference,
        // clipped to the picture.
        const cv::Rect view = widened(rect, kCloseUpContext) & picture;
        cv::Mat after = base(view).clone();
        // The patch goes in at the rectangle's offset inside the view.
        difference.patch(cv::Rect(0, 0, rect.width, rect.height)).copyTo(after(rect - view.tl()));
        const cv::Mat shownBefore = shownAt(base(view), scale);
        const cv::Mat shownAfter = shownAt(after, scale);
        std::vector<cv::Mat> playSize;
        // One before/after pair per vision, stacked 6 pixels apart, in the order of kVisions.
        for (const Vision vision : kVisions) {
            playSize.push_back(besideEachOther(
                {simulateVision(shownBefore, vision), simulateVision(shownAfter, vision)}, 2));
        }
        cv::Mat magnifiedBefore;
        cv::Mat magnifiedAfter;
        // Nearest-neighbour scaling keeps each picture pixel as a sharp block.
        cv::resize(base(view), magnifiedBefore, {}, magnify, magnify, cv::INTER_NEAREST);
        cv::resize(after, magnifiedAfter, {}, magnify, magnify, cv::INTER_NEAREST);
        // u is the difference's index in the level, so a skipped difference leaves a gap in the
        // numbering, and a kind is shown only where kinds reaches that far.
        const std::string kind = u < level.kinds.size() ? level.kinds[u] + " " : "";
        const std::string title = std::to_string(u) + " " + kind + std::to_string(rect.width) +
                                  "x" + std::to_string(rect.height) + " at " +
                                  std::to_string(rect.x) + "," + std::to_string(rect.y) +
                                  ": play size (typical, deuteranopia, protanopia) | x" +
                                  std::to_string(magnify);
        cells.push_back(
            titled(besideEachOther({underEachOther(playSize, 6),
                                    besideEachOther({magnifiedBefore, magnifiedAfter}, 4)},
                                   kGap),
                   title));
    }
    std::vector<cv::Mat> pages;
    // For example, 12 cells with perPage 5 give pages of 5, 5 and 2; no cells give no pages.
    for (std::size_t first = 0; first < cells.size(); first += perPage) {
        const std::vector<cv::Mat> page(
            cells.begin() + static_cast<std::ptrdiff_t>(first),
            cells.begin() + static_cast<std::ptrdiff_t>(std::min(cells.size(), first + perPage)));
        pages.push_back(titled(underEachOther(page, kGap), level.title));
    }
    return pages;
}

}  // namespace pack_tool
