#pragma once

#include <memory>
#include <opencv2/core.hpp>

#include "platform/raster/bitmap.h"

namespace pack_tool {

// A bitmap's pixels as an 8-bit BGR image (alpha dropped; the pack's pictures
// are opaque). Bitmap words are 0xAARRGGBB, which in memory is B, G, R, A.
[[nodiscard]] cv::Mat matFromBitmap(const platform::Bitmap& bitmap);

// An opaque depth-24 bitmap holding the pixels of an 8-bit BGR image.
[[nodiscard]] std::unique_ptr<platform::Bitmap> bitmapFromMat(const cv::Mat& image);

}  // namespace pack_tool
