#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"

// The decoders behind decodeImage and readImageSize, one per format. Each
// decoder returns null for damaged data, a picture above `maximumPixels`, or
// one that claims more pixels than its data could describe.
namespace platform::image_decoders {

[[nodiscard]] std::unique_ptr<Bitmap> decodeJpeg(std::span<const std::uint8_t> data,
                                                 std::int64_t maximumPixels);
// Only the rows the spans cover, which must be sorted and apart, within the
// columns; the other pixels are not written.
[[nodiscard]] std::unique_ptr<Bitmap> decodeJpegRows(std::span<const std::uint8_t> data,
                                                     std::int64_t maximumPixels,
                                                     std::span<const RowSpan> rows,
                                                     ColumnSpan columns);
[[nodiscard]] std::unique_ptr<Bitmap> decodePng(std::span<const std::uint8_t> data,
                                                std::int64_t maximumPixels);
[[nodiscard]] std::unique_ptr<Bitmap> decodeGif(std::span<const std::uint8_t> data,
                                                std::int64_t maximumPixels);
// A BMP file (with its 14-byte file header) or a bare DIB (without it).
[[nodiscard]] std::unique_ptr<Bitmap> decodeBmpFile(std::span<const std::uint8_t> data,
                                                    std::int64_t maximumPixels);
[[nodiscard]] std::unique_ptr<Bitmap> decodeDib(std::span<const std::uint8_t> data,
                                                std::int64_t maximumPixels);

[[nodiscard]] std::optional<ImageSize> jpegSize(std::span<const std::uint8_t> data);
[[nodiscard]] std::optional<ImageSize> pngSize(std::span<const std::uint8_t> data);
[[nodiscard]] std::optional<ImageSize> gifSize(std::span<const std::uint8_t> data);
[[nodiscard]] std::optional<ImageSize> bmpFileSize(std::span<const std::uint8_t> data);
[[nodiscard]] std::optional<ImageSize> dibSize(std::span<const std::uint8_t> data);

// Whether a picture of that size may be made: both sides positive and the
// area within `maximumPixels` and Bitmap::kMaximumPixels.
bool fitsPixelLimit(std::uint64_t width, std::uint64_t height, std::int64_t maximumPixels);

// Straight alpha to the premultiplied alpha of depth-32 bitmaps, and back.
Pixel premultiplied(Pixel straight);
Pixel unpremultiplied(Pixel premultiplied);

}  // namespace platform::image_decoders
