// Fuzzes the image decoders (JPEG, PNG, GIF, BMP files and bare DIBs), which
// read pictures out of packs made by anyone.

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/image/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::decodeImage(std::span<const std::uint8_t>(data, size));
    return 0;
}
