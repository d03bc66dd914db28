#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/raster/bitmap.h"

namespace platform {

class Module;

// Decodes JPEG, PNG, GIF, a BMP file or a bare DIB (a bitmap resource),
// told apart by content. The bitmap remembers the source's depth; only
// images with an alpha channel become depth 32, premultiplied. Null for
// damaged data or a picture above Bitmap::kMaximumPixels.
[[nodiscard]] std::unique_ptr<Bitmap> decodeImage(std::span<const std::uint8_t> data);

// The image resource with that id of the module, decoded; null when missing or damaged.
[[nodiscard]] std::unique_ptr<Bitmap> loadImageResource(const Module& module, std::uint16_t id);

// Encoders for the tools and screenshots. PNG keeps alpha for depth-32 bitmaps
// (un-premultiplied); JPEG is opaque. Empty on failure.
std::vector<std::uint8_t> encodePng(const Bitmap& bitmap);
std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality);
bool savePng(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace platform
