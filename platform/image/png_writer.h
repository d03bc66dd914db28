#pragma once

#include <filesystem>

#include "platform/raster/bitmap.h"

namespace platform {

// Writes the bitmap as an opaque 8-bit RGB PNG (screenshots of the window).
[[nodiscard]] bool writePngFile(const Bitmap& bitmap, const std::filesystem::path& path);

}  // namespace platform
