/*
 * Runs OpenCV's line segment detector on the area in grey, picks the longest segment with one end
 * well inside the area, and shifts a thin band at that end along the line. The shifted pixels come
 * from a translated copy of the whole picture, blended back through a rotated-rectangle mask. A
 * coin toss from input.random decides whether the line grows or shrinks.
 */
#include "tools/pack/line_edit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <opencv2/imgproc.hpp>
#include <vector>

#include "tools/pack/copy_blend.h"

namespace pack_tool {

std::optional<cv::Mat> changeLine(const EditInput& input, const cv::Rect& area) {
    cv::Mat grey;
    cv::cvtColor(input.picture(area), grey, cv::COLOR_BGR2GRAY);
    std::vector<cv::Vec4f> segments;
    cv::createLineSegmentDetector()->detect(grey, segments);

    // The longest segment with an end well inside the area: there is room
    // to draw it on, or to take a piece off it, without leaving the area.
    const double margin = std::min(area.width, area.height) / 4.0;
    // Segments of 24 pixels or less are never chosen. Segment coordinates are relative to the
    // area, as is the margin, a quarter of the shorter side: for an 80x60 area it is 15, so the
    // end must lie within x 15..65 and y 15..45.
    double bestLength = 24.0;
    std::optional<std::pair<cv::Point2f, cv::Point2f>> best;  // (far end, moving end)
    for (const auto& segment : segments) {
        const cv::Point2f first(segment[0], segment[1]);
        const cv::Point2f second(segment[2], segment[3]);
        const double length = cv::norm(second - first);
        // Each segment is tried both ways round, so either end may be the moving one. When both
        // ends qualify, the first orientation wins, because the second needs a strictly greater
        // length.
        for (const auto& [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
            const bool inner = to.x >= margin && to.y >= margin && to.x <= area.width - margin &&
                               to.y <= area.height - margin;
            if (inner && length > bestLength) {
                bestLength = length;
                best = std::pair{from, to};
            }
        }
    }
    if (!best) {
        return std::nullopt;
    }
    const cv::Point2f origin(static_cast<float>(area.x), static_cast<float>(area.y));
    const cv::Point2f end = best->second + origin;
    // Unit vector from the far end towards the moving end; bestLength is the chosen segment's
    // length.
    const cv::Point2f direction = (best->second - best->first) * (1.0f / bestLength);
    // Sixty percent of the length, held between 14 and one and a half margins: length 40 gives 24,
    // and a margin of 15 caps it at 22.5.
    const float shift = static_cast<float>(std::clamp(bestLength * 0.6, 14.0, margin * 1.5));
    const bool extend = std::uniform_int_distribution<int>(0, 1)(input.random) == 1;

    // Extending moves the line's last piece outwards; shortening pulls what
    // lies beyond the end back over it.
    const cv::Point2f move = direction * (extend ? shift : -shift);
    // Each pixel of source comes from `move` behind it in the picture. Extending therefore copies
    // the line's last piece outward, and shortening copies what lies beyond the end back over it.
    // Reflected borders fill what the shift uncovers.
    const cv::Mat translation = (cv::Mat_<double>(2, 3) << 1, 0, move.x, 0, 1, move.y);
    cv::Mat source;
    cv::warpAffine(input.picture, source, translation, input.picture.size(), cv::INTER_LINEAR,
                   cv::BORDER_REFLECT);
    // Extending masks from 0.3 shift behind the end to a full shift beyond it. Shortening masks
    // from a shift behind the end to 3 pixels past it. The band is 14 pixels wide.
    const cv::Point2f start = extend ? end - direction * (shift * 0.3f) : end - direction * shift;
    const cv::Point2f stop = extend ? end + direction * shift : end + direction * 3.0f;
    const cv::Point2f centre = (start + stop) * 0.5f;
    const float angle =
        static_cast<float>(std::atan2(direction.y, direction.x) * 180.0 / std::numbers::pi);
    cv::Point2f corners[4];
    cv::RotatedRect(centre, cv::Size2f(static_cast<float>(cv::norm(stop - start)), 14.0f), angle)
        .points(corners);
    std::vector<cv::Point> polygon;
    for (const auto& corner : corners) {
        polygon.emplace_back(static_cast<int>(std::lround(corner.x)),
                             static_cast<int>(std::lround(corner.y)));
    }
    // The mask is picture-sized and source is aligned with the picture, so the blend uses a zero
    // offset.
    cv::Mat mask = cv::Mat::zeros(input.picture.size(), CV_8U);
    cv::fillConvexPoly(mask, polygon, cv::Scalar(255));
    return blendFrom(input.picture, source, mask, {0, 0});
}

}  // namespace pack_tool
