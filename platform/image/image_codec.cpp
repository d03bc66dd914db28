/*
 * Works out an image's format from its first bytes and hands the data to the matching per-format
 * decoder or size reader; data that matches no format gives null or nothing. decodeImageRows
 * narrows the work only for JPEG, first merging the caller's row spans, since the JPEG row decoder
 * needs them sorted and apart; any other format is decoded whole. The resource loaders fetch a
 * Module's encoded bytes, decode them, release those bytes' pages, and then drop the bitmap if the
 * module reports it was not read intact.
 */
#include "platform/image/image_codec.h"

#include <algorithm>
#include <vector>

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
    // A missing size means the data cannot be a DIB; otherwise the size must equal one of the
    // known header lengths.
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

enum class ImageFormat { Unknown, Jpeg, Png, Gif, BmpFile, Dib };

// The magic numbers are tested first and the DIB guess last, because the DIB test only reads a
// plausible length. For example, data starting 28 00 00 00 reads as 40 and is taken as a DIB,
// while data starting 'BM' is always a BMP file.
ImageFormat formatOf(std::span<const std::uint8_t> data) {
    if (startsWith(data, {0xFF, 0xD8, 0xFF})) {
        return ImageFormat::Jpeg;
    }
    if (startsWith(data, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A})) {
        return ImageFormat::Png;
    }
    if (startsWith(data, {'G', 'I', 'F', '8'})) {
        return ImageFormat::Gif;
    }
    if (startsWith(data, {'B', 'M'})) {
        return ImageFormat::BmpFile;
    }
    if (looksLikeDib(data)) {
        return ImageFormat::Dib;
    }
    return ImageFormat::Unknown;
}

}  // namespace

std::unique_ptr<Bitmap> decodeImage(std::span<const std::uint8_t> data,
                                    std::int64_t maximumPixels) {
    using namespace image_decoders;
    // Each format sends both the data and the pixel limit on to its own decoder; Unknown falls
    // through to null.
    switch (formatOf(data)) {
        case ImageFormat::Jpeg:
            return decodeJpeg(data, maximumPixels);
        case ImageFormat::Png:
            return decodePng(data, maximumPixels);
        case ImageFormat::Gif:
            return decodeGif(data, maximumPixels);
        case ImageFormat::BmpFile:
            return decodeBmpFile(data, maximumPixels);
        case ImageFormat::Dib:
            return decodeDib(data, maximumPixels);
        case ImageFormat::Unknown:
            break;
    }
    return nullptr;
}

std::optional<ImageSize> readImageSize(std::span<const std::uint8_t> data) {
    using namespace image_decoders;
    // Follows the same dispatch as decodeImage, but only headers are read, so no pixel limit
    // applies here.
    switch (formatOf(data)) {
        case ImageFormat::Jpeg:
            return jpegSize(data);
        case ImageFormat::Png:
            return pngSize(data);
        case ImageFormat::Gif:
            return gifSize(data);
        case ImageFormat::BmpFile:
            return bmpFileSize(data);
        case ImageFormat::Dib:
            return dibSize(data);
        case ImageFormat::Unknown:
            break;
    }
    return std::nullopt;
}

namespace {

// Sorted, with overlapping or touching spans joined and empty ones left out.
std::vector<RowSpan> mergedRowSpans(std::span<const RowSpan> rows) {
    // Spans whose count is zero or negative are dropped before sorting, so they never stretch a
    // neighbour.
    std::vector<RowSpan> sorted;
    for (const RowSpan& span : rows) {
        if (span.count > 0) {
            sorted.push_back(span);
        }
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const RowSpan& a, const RowSpan& b) { return a.first < b.first; });
    std::vector<RowSpan> merged;
    for (const RowSpan& span : sorted) {
        const std::int64_t end = std::int64_t{span.first} + span.count;
        // A span that starts at or before the current end is joined to it. Touching spans {0,5}
        // and {5,3} become {0,8}, and {0,10} followed by {4,2} stays {0,10}.
        if (!merged.empty() &&
            span.first <= std::int64_t{merged.back().first} + merged.back().count) {
            const std::int64_t joined = std::max<std::int64_t>(
                std::int64_t{merged.back().first} + merged.back().count, end);
            // The end is summed in 64 bits and the count clamped to the largest int, so huge spans
            // cannot overflow.
            merged.back().count =
                static_cast<int>(std::min<std::int64_t>(joined - merged.back().first, 0x7FFFFFFF));
        } else {
            merged.push_back(span);
        }
    }
    return merged;
}

template <typename Decode>
std::unique_ptr<Bitmap> loadImage(const Module& module, std::uint16_t id, Decode decode) {
    const auto data = module.findImage(id);
    if (!data) {
        return nullptr;
    }
    // The pages are released whether or not the decode succeeded, and intact() is checked only
    // after decoding, once the whole read has happened.
    module.willRead(*data);
    auto bitmap = decode(*data);
    // The encoded bytes are done with once decoded; a pack's pictures read
    // for the menu's mosaic would otherwise stay in memory all game long.
    module.releasePages(*data);
    // A file cut short while it was read gave zeros, not its picture.
    if (!module.intact()) {
        return nullptr;
    }
    return bitmap;
}

}  // namespace

std::unique_ptr<Bitmap> decodeImageRows(std::span<const std::uint8_t> data,
                                        std::span<const RowSpan> rows, ColumnSpan columns,
                                        std::int64_t maximumPixels) {
    // Only JPEG gets the row-limited path; its decoder needs sorted, non-overlapping spans, which
    // mergedRowSpans provides.
    if (formatOf(data) == ImageFormat::Jpeg) {
        return image_decoders::decodeJpegRows(data, maximumPixels, mergedRowSpans(rows), columns);
    }
    return decodeImage(data, maximumPixels);
}

std::unique_ptr<Bitmap> loadImageResource(const Module& module, std::uint16_t id) {
    return loadImage(module, id,
                     [](std::span<const std::uint8_t> data) { return decodeImage(data); });
}

std::unique_ptr<Bitmap> loadImageResourceRows(const Module& module, std::uint16_t id,
                                              std::span<const RowSpan> rows, ColumnSpan columns) {
    // The lambda copies the rows span, which is a view, so the caller's spans must live until
    // loadImage returns, as they do here.
    return loadImage(module, id, [rows, columns](std::span<const std::uint8_t> data) {
        return decodeImageRows(data, rows, columns);
    });
}

}  // namespace platform
