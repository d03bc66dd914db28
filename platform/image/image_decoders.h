#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/raster/bitmap.h"

// The decoders behind decodeImage, one per format. Each returns null for
// damaged data or a picture above Bitmap::kMaximumPixels.
namespace platform::image_decoders {

[[nodiscard]] std::unique_ptr<Bitmap> decodeJpeg(std::span<const std::uint8_t> data);
[[nodiscard]] std::unique_ptr<Bitmap> decodePng(std::span<const std::uint8_t> data);
[[nodiscard]] std::unique_ptr<Bitmap> decodeGif(std::span<const std::uint8_t> data);
// A BMP file (with its 14-byte file header) or a bare DIB (without it).
[[nodiscard]] std::unique_ptr<Bitmap> decodeBmpFile(std::span<const std::uint8_t> data);
[[nodiscard]] std::unique_ptr<Bitmap> decodeDib(std::span<const std::uint8_t> data);

bool fitsPixelLimit(std::uint64_t width, std::uint64_t height);

// Straight alpha to the premultiplied alpha of depth-32 bitmaps, and back.
Pixel premultiplied(Pixel straight);
Pixel unpremultiplied(Pixel premultiplied);

}  // namespace platform::image_decoders
