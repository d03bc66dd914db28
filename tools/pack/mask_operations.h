#pragma once

#include <cstddef>
#include <opencv2/core.hpp>
#include <vector>

// Small operations on picture-sized 8-bit masks (255 inside) of one object.
namespace pack_tool {

[[nodiscard]] cv::Mat ellipseElement(int radius);

// The mask grown by `pixels`. Masks are picture-sized but their objects
// small, so the morphology runs on the part the grown mask can reach only.
[[nodiscard]] cv::Mat grownMask(const cv::Mat& mask, int pixels);

// Up to `count` points of the mask, evenly spread.
[[nodiscard]] std::vector<cv::Point> samplePoints(const cv::Mat& mask, std::size_t count);

// Whether `rect` lies inside the picture with `margin` pixels to spare.
[[nodiscard]] bool insidePicture(const cv::Mat& picture, const cv::Rect& rect, int margin);

// A picture-sized mask holding the ellipse inscribed in `rect`.
[[nodiscard]] cv::Mat inscribedEllipse(const cv::Size& pictureSize, const cv::Rect& rect);

// The mask moved by `offset`; what falls off the picture is lost.
[[nodiscard]] cv::Mat shiftedMask(const cv::Mat& mask, const cv::Point& offset);

}  // namespace pack_tool
