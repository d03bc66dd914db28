// Fuzzes the image decoders (JPEG, PNG, GIF, BMP files and bare DIBs), which
// read pictures out of packs made by anyone, whole and as the menu's mosaic
// reads them, a few rows apart and a band of columns; far enough apart,
// the last rows make a band of their own in a picture with restart markers.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)platform::decodeImage(bytes);
    const platform::RowSpan rows[] = {{40, 8}, {3, 2}, {17, 30}, {150, 4}};
    (void)platform::decodeImageRows(bytes, rows, {21, 35});
    return 0;
}
