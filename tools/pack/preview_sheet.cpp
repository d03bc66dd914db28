#include "tools/pack/preview_sheet.h"

#include <algorithm>
#include <numeric>
#include <opencv2/imgproc.hpp>

namespace pack_tool {
namespace {

constexpr int kShownDifferences = 5;
const cv::Scalar kBackground(40, 40, 40);
const cv::Scalar kPatchOutline(0, 220, 255);
const cv::Scalar kOtherOutline(255, 160, 0);
const cv::Scalar kText(235, 235, 235);

cv::Mat titled(const cv::Mat& content, const std::string& title) {
    const int band = 28;
    cv::Mat result(content.rows + band, std::max(content.cols, 400), CV_8UC3, kBackground);
    content.copyTo(result(cv::Rect(0, band, content.cols, content.rows)));
    cv::putText(result, title, {6, 20}, cv::FONT_HERSHEY_SIMPLEX, 0.6, kText, 1, cv::LINE_AA);
    return result;
}

cv::Rect scaled(const cv::Rect& rect, double scale) {
    return {static_cast<int>(rect.x * scale), static_cast<int>(rect.y * scale),
            static_cast<int>(rect.width * scale), static_cast<int>(rect.height * scale)};
}

}  // namespace

ComposedPlay composePlay(const LevelImages& level, std::mt19937& random) {
    ComposedPlay play;
    play.copies[0] = level.base.clone();
    play.copies[1] = level.base.clone();
    std::vector<int> order(level.differences.size());
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    const int shown = std::min<int>(kShownDifferences, static_cast<int>(order.size()));
    for (int j = 0; j < shown; ++j) {
        const int side = std::uniform_int_distribution<int>(0, 1)(random);
        const auto& difference = level.differences[static_cast<std::size_t>(order[j])];
        const cv::Rect& rect = difference.rect;
        difference.patch(cv::Rect(0, 0, rect.width, rect.height)).copyTo(play.copies[side](rect));
        play.shown.push_back(order[j]);
        play.sides.push_back(side);
    }
    return play;
}

cv::Mat playPreview(const LevelImages& level, const std::string& title, double scale,
                    std::mt19937& random) {
    const ComposedPlay play = composePlay(level, random);
    const int gap = 12;
    const cv::Size shown(static_cast<int>(level.base.cols * scale),
                         static_cast<int>(level.base.rows * scale));
    cv::Mat row(shown.height, 2 * shown.width + gap, CV_8UC3, kBackground);
    for (int side = 0; side < 2; ++side) {
        cv::Mat copy;
        cv::resize(play.copies[side], copy, shown, 0, 0, cv::INTER_LINEAR);
        for (std::size_t j = 0; j < play.shown.size(); ++j) {
            const cv::Rect rect =
                scaled(level.differences[static_cast<std::size_t>(play.shown[j])].rect, scale);
            const cv::Rect grownRect(rect.x - 2, rect.y - 2, rect.width + 4, rect.height + 4);
            const bool patched = play.sides[j] == side;
            cv::rectangle(copy, grownRect, patched ? kPatchOutline : kOtherOutline,
                          patched ? 2 : 1);
        }
        copy.copyTo(row(cv::Rect(side * (shown.width + gap), 0, shown.width, shown.height)));
    }
    return titled(row, title);
}

cv::Mat differenceCloseUps(const LevelImages& level, const std::string& title,
                           const std::vector<std::string>& kinds) {
    const int context = 16;
    const int zoom = 2;
    const int columns = 3;
    std::vector<cv::Mat> cells;
    const cv::Rect picture(0, 0, level.base.cols, level.base.rows);
    for (std::size_t u = 0; u < level.differences.size(); ++u) {
        const auto& difference = level.differences[u];
        const cv::Rect& rect = difference.rect;
        const cv::Rect view = cv::Rect(rect.x - context, rect.y - context, rect.width + 2 * context,
                                       rect.height + 2 * context) &
                              picture;
        cv::Mat after = level.base(view).clone();
        difference.patch(cv::Rect(0, 0, rect.width, rect.height)).copyTo(after(rect - view.tl()));
        cv::Mat pair(view.height * zoom, view.width * zoom * 2 + 4, CV_8UC3, kBackground);
        cv::Mat big;
        cv::resize(level.base(view), big, {}, zoom, zoom, cv::INTER_NEAREST);
        big.copyTo(pair(cv::Rect(0, 0, big.cols, big.rows)));
        cv::resize(after, big, {}, zoom, zoom, cv::INTER_NEAREST);
        big.copyTo(pair(cv::Rect(big.cols + 4, 0, big.cols, big.rows)));
        const std::string kind = u < kinds.size() ? kinds[u] : "";
        cells.push_back(titled(pair, std::to_string(u) + " " + kind + " " +
                                         std::to_string(rect.width) + "x" +
                                         std::to_string(rect.height)));
    }
    std::vector<cv::Mat> rows;
    for (std::size_t first = 0; first < cells.size(); first += columns) {
        int width = 0;
        int height = 0;
        for (std::size_t i = first; i < std::min(cells.size(), first + columns); ++i) {
            width += cells[i].cols + 8;
            height = std::max(height, cells[i].rows);
        }
        cv::Mat row(height, width, CV_8UC3, kBackground);
        int x = 0;
        for (std::size_t i = first; i < std::min(cells.size(), first + columns); ++i) {
            cells[i].copyTo(row(cv::Rect(x, 0, cells[i].cols, cells[i].rows)));
            x += cells[i].cols + 8;
        }
        rows.push_back(row);
    }
    return titled(stackRows(rows), title);
}

cv::Mat stackRows(const std::vector<cv::Mat>& rows) {
    int width = 1;
    int height = 0;
    for (const auto& row : rows) {
        width = std::max(width, row.cols);
        height += row.rows + 8;
    }
    cv::Mat sheet(std::max(height, 1), width, CV_8UC3, kBackground);
    int y = 0;
    for (const auto& row : rows) {
        row.copyTo(sheet(cv::Rect(0, y, row.cols, row.rows)));
        y += row.rows + 8;
    }
    return sheet;
}

}  // namespace pack_tool
