#include "platform/image/image_codec.h"

#include <algorithm>

#include "platform/image/image_decoders.h"
#include "platform/resources/little_endian.h"
#include "platform/resources/module.h"

namespace platform {

namespace {

bool startsWith(std::span<const std::uint8_t> data, std::initializer_list<std::uint8_t> magic) {
    return data.size() >= magic.size() && std::equal(magic.begin(), magic.end(), data.begin());
}

// A bare DIB starts with the size of its own header, one of the sizes the
// header versions have had.
bool looksLikeDib(std::span<const std::uint8_t> data) {
    const auto headerSize = little_endian::u32(data, 0);
    if (!headerSize) {
        return false;
    }
    switch (*headerSize) {
        case 12:
        case 40:
        case 52:
        case 56:
        case 108:
        case 124:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<Bitmap> decodeImage(std::span<const std::uint8_t> data) {
    using namespace image_decoders;
    if (startsWith(data, {0xFF, 0xD8, 0xFF})) {
        return decodeJpeg(data);
    }
    if (startsWith(data, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) {
        return decodePng(data);
    }
    if (startsWith(data, {'G', 'I', 'F', '8'})) {
        return decodeGif(data);
    }
    if (startsWith(data, {'B', 'M'})) {
        return decodeBmpFile(data);
    }
    if (looksLikeDib(data)) {
        return decodeDib(data);
    }
    return nullptr;
}

std::unique_ptr<Bitmap> loadImageResource(const Module& module, std::uint16_t id) {
    const auto data = module.findImage(id);
    if (!data) {
        return nullptr;
    }
    return decodeImage(*data);
}

}  // namespace platform
