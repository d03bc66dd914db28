#pragma once

#include <opencv2/core.hpp>
#include <optional>

namespace pack_tool {

// Copied pixels fade in over this many pixels inside the outline, so the
// piece has no hard edge.
inline constexpr double kFeather = 4.0;
// Above this the outline of a copied piece would show (see outlineMismatch).
inline constexpr double kWorstOutlineMismatch = 130.0;

// How badly the copied pixels would meet the picture along the mask's
// outline (channel differences summed, 0 to 765, nearly the worst along it),
// where source(p + offset) lands on picture(p). The soft edge hides small
// mismatches; large ones turn into smears and visible outlines. The caller
// passes the mask's bounds, which it knows: finding them means scanning the
// whole picture, and this runs for every place a copy might come from.
[[nodiscard]] double outlineMismatch(const cv::Mat& picture, const cv::Mat& source,
                                     const cv::Mat& mask, const cv::Rect& maskBounds,
                                     const cv::Point& offset);

// Copies the masked part of `source`, taken `offset` away, over the picture
// with a soft edge; none when the outline fits worse than `worstMismatch`.
// The copied colours are first shifted by a smooth field that removes the
// mismatch along the outline, so shading meets without the colour bleeding
// a gradient-domain blend shows when the two sides differ in structure.
[[nodiscard]] std::optional<cv::Mat> blendFrom(const cv::Mat& picture, const cv::Mat& source,
                                               const cv::Mat& mask, const cv::Point& offset,
                                               double worstMismatch = kWorstOutlineMismatch);

}  // namespace pack_tool
