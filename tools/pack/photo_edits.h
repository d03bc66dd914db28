#pragma once

#include <opencv2/core.hpp>
#include <optional>
#include <random>
#include <vector>

#include "tools/pack/edit_kind.h"

namespace pack_tool {

// What an edit works from: the picture, its detail map (see detail_map.h),
// its segments (see picture_segments.h) and the generator's random source.
struct EditInput {
    const cv::Mat& picture;  // 8-bit BGR
    const cv::Mat& detail;
    const std::vector<cv::Mat>& segments;
    std::mt19937& random;
};

// Applies one edit of that kind around `area` and returns the whole edited
// picture, or none when the area does not suit the kind (no object to
// recolour, no line to extend, no texture to cover with...). The edit keeps
// to `area` grown by a few pixels; the caller measures what really changed.
[[nodiscard]] std::optional<cv::Mat> applyEdit(EditKind kind, const EditInput& input,
                                               const cv::Rect& area);

}  // namespace pack_tool
