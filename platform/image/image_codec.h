#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/raster/bitmap.h"

namespace platform {

class Module;

// The largest picture a pack or the program's own module may hold, 4096 x
// 4096: four times a full 4K screen's worth of pixels for each copy the game
// shows, and a quarter of the largest bitmap, so a hostile file cannot make
// the game hold 256 MB for one picture.
constexpr std::int64_t kMaximumPicturePixels = 16LL * 1024 * 1024;

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Decodes JPEG, PNG, GIF, a BMP file or a bare DIB (a bitmap resource),
// told apart by content. The bitmap remembers the source's depth; only
// images with an alpha channel become depth 32, premultiplied. Null for
// damaged data, a picture above `maximumPixels` (at most
// Bitmap::kMaximumPixels), or one that claims more pixels than its data
// could describe; the pixels are allocated only after that check.
[[nodiscard]] std::unique_ptr<Bitmap> decodeImage(
    std::span<const std::uint8_t> data, std::int64_t maximumPixels = kMaximumPicturePixels);

// The rows [first, first + count) of a picture.
struct RowSpan {
    int first = 0;
    int count = 0;
};

// The columns [first, first + count) of a picture.
struct ColumnSpan {
    int first = 0;
    int count = 0;
};

// As decodeImage, for a caller that shows only a part of the picture: a JPEG
// turns only the rows the spans cover, within the columns chosen, into
// pixels, which is a fraction of the work where they cover a fraction of the
// picture; the pixels it decodes are those a whole decode gives. The other
// pixels of a JPEG hold whatever the allocation left there: the caller must
// read only the part it chose, and in exchange the memory of the rows left
// out is never touched. Only the data up to the last chosen row is read, so
// a JPEG cut short below it still gives its chosen rows; one with restart
// markers (addRestartMarkers) is read only around the chosen rows. Other
// formats are decoded whole.
[[nodiscard]] std::unique_ptr<Bitmap> decodeImageRows(
    std::span<const std::uint8_t> data, std::span<const RowSpan> rows, ColumnSpan columns,
    std::int64_t maximumPixels = kMaximumPicturePixels);

// The size a picture's header claims, read without decoding its pixels and
// whatever the size; nothing when the header cannot be read. For a GIF, the
// size of the canvas its first frame is drawn on.
[[nodiscard]] std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> data);

// The image resource with that id of the module, decoded; null when missing
// or damaged. The module may let the encoded bytes leave memory afterwards.
[[nodiscard]] std::unique_ptr<Bitmap> loadImageResource(const Module& module, std::uint16_t id);
// The same, decoding only the part chosen where the format allows (decodeImageRows).
[[nodiscard]] std::unique_ptr<Bitmap> loadImageResourceRows(const Module& module, std::uint16_t id,
                                                            std::span<const RowSpan> rows,
                                                            ColumnSpan columns);

// Encoders for the tools and screenshots. PNG keeps alpha for depth-32 bitmaps
// (un-premultiplied); JPEG is opaque. Empty on failure.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality);
bool savePng(const Bitmap& bitmap, const std::filesystem::path& path);
// The same JPEG, its coefficients untouched, coded again with a restart
// marker at the start of every row of blocks: it decodes to the same pixels,
// and decodeImageRows can then begin near the first row chosen instead of
// reading the data above it. Empty when the data is not a readable JPEG.
std::vector<std::uint8_t> addRestartMarkers(std::span<const std::uint8_t> jpeg);

}  // namespace platform
