#include <png.h>

#include <fstream>

#include "platform/image/image_codec.h"
#include "platform/image/image_decoders.h"

// libpng's simplified interface reports errors through its return values
// and never jumps out into our frames.
namespace platform {

namespace {

// Deflate turns one byte into at most 1032, so rows needing more than that
// many times the file's size cannot all be in it.
constexpr std::uint64_t kMostDeflateExpansion = 1032;

// The bytes of the unfiltered rows the header describes: a filter byte and
// the packed samples per row. Nothing for a header of unknown layout.
std::optional<std::uint64_t> rowBytes(std::span<const std::uint8_t> data) {
    constexpr std::size_t kHeaderFields = 16;  // after the signature, length and "IHDR"
    if (data.size() < kHeaderFields + 10) {
        return std::nullopt;
    }
    const auto at = [&](std::size_t offset) { return std::uint64_t{data[kHeaderFields + offset]}; };
    const std::uint64_t width = at(0) << 24 | at(1) << 16 | at(2) << 8 | at(3);
    const std::uint64_t height = at(4) << 24 | at(5) << 16 | at(6) << 8 | at(7);
    const std::uint64_t bitDepth = at(8);
    std::uint64_t channels = 0;
    switch (at(9)) {
        case 0:  // grey
        case 3:  // palette
            channels = 1;
            break;
        case 4:  // grey and alpha
            channels = 2;
            break;
        case 2:  // colour
            channels = 3;
            break;
        case 6:  // colour and alpha
            channels = 4;
            break;
        default:
            return std::nullopt;
    }
    return height * (1 + (width * channels * bitDepth + 7) / 8);
}

}  // namespace

std::unique_ptr<Bitmap> image_decoders::decodePng(std::span<const std::uint8_t> data,
                                                  std::int64_t maximumPixels) {
    const auto rows = rowBytes(data);
    if (!rows || *rows > kMostDeflateExpansion * data.size()) {
        return nullptr;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        return nullptr;
    }
    if (!fitsPixelLimit(image.width, image.height, maximumPixels)) {
        png_image_free(&image);
        return nullptr;
    }
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    const bool indexed = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
    const bool colour = (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
    const int depth = alpha ? 32 : (indexed || !colour ? 8 : 24);
    auto bitmap = Bitmap::createUnfilled(static_cast<int>(image.width),
                                         static_cast<int>(image.height), depth);
    if (!bitmap) {
        png_image_free(&image);
        return nullptr;
    }
    // BGRA bytes are our 0xAARRGGBB words; the library premultiplies for
    // the linear formats only, so we ask for straight alpha and do it here.
    image.format = PNG_FORMAT_BGRA;
    if (!png_image_finish_read(&image, nullptr, bitmap->pixels().data(),
                               static_cast<png_int_32>(image.width) * 4, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    if (alpha) {
        for (Pixel& pixel : bitmap->pixels()) {
            pixel = premultiplied(pixel);
        }
    }
    return bitmap;
}

std::optional<ImageSize> image_decoders::pngSize(std::span<const std::uint8_t> data) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) {
        return std::nullopt;
    }
    png_image_free(&image);
    if (image.width > 0x7FFFFFFF || image.height > 0x7FFFFFFF) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(image.width), static_cast<int>(image.height)};
}

std::vector<std::uint8_t> encodePng(const Bitmap& bitmap) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    // Only depth-32 bitmaps have meaningful alpha; the others are written opaque.
    const bool alpha = bitmap.hasAlpha();
    image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
    const std::size_t channels = alpha ? 4 : 3;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(bitmap.pixels().size() * channels);
    for (const Pixel pixel : bitmap.pixels()) {
        const Pixel straight = alpha ? image_decoders::unpremultiplied(pixel) : pixel;
        pixels.push_back(static_cast<std::uint8_t>(straight));
        pixels.push_back(static_cast<std::uint8_t>(straight >> 8));
        pixels.push_back(static_cast<std::uint8_t>(straight >> 16));
        if (alpha) {
            pixels.push_back(static_cast<std::uint8_t>(straight >> 24));
        }
    }
    png_alloc_size_t size = 0;
    const auto stride =
        static_cast<png_int_32>(static_cast<std::size_t>(bitmap.width()) * channels);
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), stride, nullptr)) {
        return {};
    }
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), stride, nullptr)) {
        return {};
    }
    out.resize(size);
    return out;
}

bool savePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    const auto bytes = encodePng(bitmap);
    if (bytes.empty()) {
        return false;
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file.flush());
}

}  // namespace platform
