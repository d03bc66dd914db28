#pragma once

#include <opencv2/core.hpp>
#include <optional>

#include "tools/pack/edit_input.h"

// Edits of one object whose outline is known: `object` is a picture-sized
// 8-bit mask, 255 inside. Each returns the whole edited picture, or none when
// the edit cannot be made well there (no ground that fits, no room).
namespace pack_tool {

// The object is covered with ground from beside it.
[[nodiscard]] std::optional<cv::Mat> removeObject(const EditInput& input, const cv::Mat& object);

// A copy of the object lands `offset` away, or where the ground fits best
// when no offset is given. The ground around the copy must look like the
// ground the object stands on, so the copy's outline blends in.
[[nodiscard]] std::optional<cv::Mat> addObject(const EditInput& input, const cv::Mat& object,
                                               std::optional<cv::Point> offset);

// The object moves by `offset`, or a short way to where the ground fits best;
// its old place is covered with ground.
[[nodiscard]] std::optional<cv::Mat> moveObject(const EditInput& input, const cv::Mat& object,
                                                std::optional<cv::Point> offset);

// The object in the colour `target` (CIELAB), or in a natural colour of the
// photo's palette (see object_recolour.h) when none is given.
[[nodiscard]] std::optional<cv::Mat> recolourObject(const EditInput& input, const cv::Mat& object,
                                                    std::optional<cv::Vec3f> target);

// The object flipped left to right about its own centre.
[[nodiscard]] std::optional<cv::Mat> mirrorObject(const EditInput& input, const cv::Mat& object);

// The object magnified about its centre.
[[nodiscard]] std::optional<cv::Mat> enlargeObject(const EditInput& input, const cv::Mat& object);

}  // namespace pack_tool
