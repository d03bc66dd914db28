#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The bitmap resource made from a BMP file: its DIB (header, masks, palette
// and rows) without the 14-byte file header, with the rows moved up to
// follow the palette when the file leaves a gap before them. Nothing when
// the file is not a BMP we can read.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> bitmapResourceOfBmpFile(
    std::span<const std::uint8_t> file);

}  // namespace platform
