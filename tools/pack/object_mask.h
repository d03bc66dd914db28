#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <vector>

namespace pack_tool {

// The outline of an object near the centre of `area`, a region of
// `segments` (see picture_segments.h) or grown as a region of similar
// colour: a picture-sized 8-bit mask (255 inside), one solid piece without
// holes, within a window somewhat larger than the area, standing out from
// its surroundings along a visible edge. None when no such object is there.
// Region growing finds more objects; whole segments are fewer but more
// often a whole thing (a petal, a leaf, a chimney) rather than a patch of
// fur or wall that happens to share a colour.
enum class ObjectSource { SegmentsOrGrown, WholeSegments };

[[nodiscard]] std::optional<cv::Mat> objectMask(
    const cv::Mat& picture, const std::vector<cv::Mat>& segments, const cv::Rect& area,
    ObjectSource source = ObjectSource::SegmentsOrGrown);

// True when the masked object is much calmer inside than along its outline
// (a leaf, a cup, a roof) rather than a patch of texture (grass, fur,
// masonry), where a new colour looks like a stain.
[[nodiscard]] bool hasPlainInside(const cv::Mat& picture, const cv::Mat& mask);

}  // namespace pack_tool
