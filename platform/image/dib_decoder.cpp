/*
 * Reads the headers of a DIB (the 12-byte core header, or the 40-byte info header and longer ones)
 * into a DibLayout holding size, row order, depth, bit-field masks, palette and where the rows
 * would start right after the palette. decodeLayout checks the pixel limit and that every row is
 * present, picks the bitmap depth and turns each sample into a premultiplied Pixel, flipping
 * bottom-up rows. The DIB entry points take the rows straight after the palette. The BMP file
 * entry points skip the 14-byte file header and use the file's own pixel offset.
 * bitmapResourceOfBmpFile uses the same layout and stride to rebuild the DIB with its rows
 * directly after the palette.
 */
#include <bit>
#include <optional>
#include <vector>

#include "platform/image/bitmap_resource.h"
#include "platform/image/image_decoders.h"
#include "platform/resources/little_endian.h"

namespace platform::image_decoders {

namespace {

namespace le = little_endian;

constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kFileHeaderSize = 14;
// Compression codes: plain samples, three bit-field masks, or four masks including alpha.
constexpr std::uint32_t kPlainRgb = 0;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kAlphaBitFields = 6;

// One colour channel's mask, its shift to the lowest set bit and the length of the run of ones
// from there. For 0x03E0 the shift is 5 and the bits are 5. countr_one counts only the first
// unbroken run of ones.
struct ChannelMask {
    std::uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    static ChannelMask of(std::uint32_t mask) {
        if (mask == 0) {
            return {};
        }
        const int shift = std::countr_zero(mask);
        return {mask, shift, std::countr_one(mask >> shift)};
    }
    // absent is returned when the channel has no mask.
    std::uint32_t extract(std::uint32_t value, std::uint32_t absent) const {
        if (bits == 0) {
            return absent;
        }
        // The width mask is built in 64 bits so that a 32-bit channel does not shift past the
        // width of the type.
        const std::uint32_t raw = ((value & mask) >> shift) & ((1ull << bits) - 1);
        // A channel of 8 bits or more keeps its top 8 bits: a 10-bit value of 1023 gives 255.
        if (bits >= 8) {
            return raw >> (bits - 8);
        }
        // A narrower channel is scaled up to 0–255: in 5 bits, 31 gives 255 and 16 gives 131.
        return raw * 255 / ((1u << bits) - 1);
    }
};

struct DibLayout {
    std::uint64_t width = 0;
    std::uint64_t height = 0;
    bool topDown = false;
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t compression = kPlainRgb;
    std::vector<Pixel> palette;
    ChannelMask red, green, blue, alpha;
    std::uint64_t defaultPixelOffset = 0;
};

// Checking up front that the whole declared header lies in the data lets the fixed-offset reads
// below dereference without further checks.
std::optional<DibLayout> readLayout(std::span<const std::uint8_t> dib) {
    DibLayout layout;
    const auto headerSize = le::u32(dib, 0);
    if (!headerSize || !le::fits(dib, 0, *headerSize)) {
        return std::nullopt;
    }
    std::uint32_t colorsUsed = 0;
    std::uint32_t paletteEntrySize = 4;
    std::uint64_t maskBytes = 0;
    std::uint32_t masks[4] = {0, 0, 0, 0};
    if (*headerSize == kCoreHeaderSize) {
        // A core header holds unsigned 16-bit sizes, always has bottom-up rows and uses 3-byte
        // palette entries.
        layout.width = *le::u16(dib, 4);
        layout.height = *le::u16(dib, 6);
        layout.bitsPerPixel = *le::u16(dib, 10);
        paletteEntrySize = 3;
    } else if (*headerSize >= kInfoHeaderSize) {
        const auto width = static_cast<std::int32_t>(*le::u32(dib, 4));
        const auto height = static_cast<std::int32_t>(*le::u32(dib, 8));
        // A positive width and a non-zero height are required, and INT32_MIN is rejected.
        if (width <= 0 || height == 0 || height == INT32_MIN) {
            return std::nullopt;
        }
        layout.width = static_cast<std::uint64_t>(width);
        // A negative height marks top-down rows. The magnitude is negated in 64 bits.
        layout.topDown = height < 0;
        layout.height = static_cast<std::uint64_t>(height < 0 ? -std::int64_t{height} : height);
        layout.bitsPerPixel = *le::u16(dib, 14);
        layout.compression = *le::u32(dib, 16);
        colorsUsed = *le::u32(dib, 32);
        if (layout.compression == kBitFields || layout.compression == kAlphaBitFields) {
            const std::uint32_t count = layout.compression == kBitFields ? 3 : 4;
            // The masks follow a 40-byte header; newer headers hold them.
            const std::uint64_t at = *headerSize == kInfoHeaderSize ? kInfoHeaderSize : 40;
            maskBytes = *headerSize == kInfoHeaderSize ? 4 * count : 0;
            // Longer headers give three masks, or four once the header reaches 56 bytes.
            const std::uint32_t available =
                *headerSize == kInfoHeaderSize ? count : (*headerSize >= 56 ? 4 : 3);
            for (std::uint32_t i = 0; i < available; ++i) {
                const auto mask = le::u32(dib, at + 4 * i);
                // A mask beyond the end of the data fails the whole read.
                if (!mask) {
                    return std::nullopt;
                }
                masks[i] = *mask;
            }
        }
    } else {
        return std::nullopt;
    }
    // A core header can still carry a zero size, which is rejected here.
    if (layout.width == 0 || layout.height == 0) {
        return std::nullopt;
    }
    const std::uint32_t bits = layout.bitsPerPixel;
    const bool masked = layout.compression == kBitFields || layout.compression == kAlphaBitFields;
    // The only compressions accepted are plain samples, or bit fields at 16 or 32 bits.
    if (layout.compression != kPlainRgb && !(masked && (bits == 16 || bits == 32))) {
        return std::nullopt;
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return std::nullopt;
    }
    // Without bit fields, 16-bit samples are 5-5-5 and 24/32-bit samples are 8-8-8, with the top
    // byte as alpha at 32 bits.
    if (!masked && bits == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    } else if (!masked && bits >= 24) {
        masks[0] = 0x00FF0000;
        masks[1] = 0x0000FF00;
        masks[2] = 0x000000FF;
        masks[3] = bits == 32 ? 0xFF000000 : 0;
    }
    layout.red = ChannelMask::of(masks[0]);
    layout.green = ChannelMask::of(masks[1]);
    layout.blue = ChannelMask::of(masks[2]);
    layout.alpha = ChannelMask::of(masks[3]);

    // At 8 bits or fewer the count is capped at 2^bits and a zero means the full table: at 8 bits,
    // 0 or 300 both give 256. Above 8 bits, colorsUsed entries are skipped as a table before the
    // rows but are never read.
    std::uint64_t paletteCount = colorsUsed;
    if (bits <= 8) {
        const std::uint64_t full = 1ull << bits;
        paletteCount = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
    }
    const std::uint64_t paletteAt = std::uint64_t{*headerSize} + maskBytes;
    // The whole palette must be present.
    if (!le::fits(dib, paletteAt, paletteCount * paletteEntrySize)) {
        return std::nullopt;
    }
    if (bits <= 8) {
        layout.palette.reserve(paletteCount);
        for (std::uint64_t i = 0; i < paletteCount; ++i) {
            const std::uint64_t at = paletteAt + i * paletteEntrySize;
            // Entries are stored blue, green, red and are made opaque.
            layout.palette.push_back(0xFF000000u | (std::uint32_t{dib[at + 2]} << 16) |
                                     (std::uint32_t{dib[at + 1]} << 8) | dib[at]);
        }
    }
    layout.defaultPixelOffset = paletteAt + paletteCount * paletteEntrySize;
    return layout;
}

// Packed pixels start at the most significant bits of a byte. Multi-byte samples are
// little-endian.
std::uint32_t sampleAt(const std::uint8_t* row, std::uint64_t x, std::uint32_t bits) {
    switch (bits) {
        case 1:
            return (row[x / 8] >> (7 - x % 8)) & 1;
        case 4:
            return (row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0xF;
        case 8:
            return row[x];
        case 16:
            return row[2 * x] | (row[2 * x + 1] << 8);
        case 24:
            return row[3 * x] | (row[3 * x + 1] << 8) | (std::uint32_t{row[3 * x + 2]} << 16);
        default:
            return row[4 * x] | (row[4 * x + 1] << 8) | (std::uint32_t{row[4 * x + 2]} << 16) |
                   (std::uint32_t{row[4 * x + 3]} << 24);
    }
}

// An empty palette counts as black and white.
bool isBlackAndWhite(const std::vector<Pixel>& palette) {
    for (const Pixel colour : palette) {
        if (colour != Bitmap::kMonochromeBlack && colour != Bitmap::kMonochromeWhite) {
            return false;
        }
    }
    return true;
}

// 32-bit pixels without bit fields carry alpha only when some pixel uses the
// fourth byte; writers that have no alpha leave it 0 everywhere.
bool usesAlpha(const DibLayout& layout, std::span<const std::uint8_t> pixels,
               std::uint64_t stride) {
    // Only 32-bit samples that have an alpha mask can carry alpha.
    if (layout.bitsPerPixel != 32 || layout.alpha.bits == 0) {
        return false;
    }
    // With bit fields, a given alpha mask is taken as meant, without scanning the pixels.
    if (layout.compression != kPlainRgb) {
        return true;
    }
    for (std::uint64_t y = 0; y < layout.height; ++y) {
        const std::uint8_t* row = pixels.data() + y * stride;
        for (std::uint64_t x = 0; x < layout.width; ++x) {
            if (layout.alpha.extract(sampleAt(row, x, 32), 0) != 0) {
                return true;
            }
        }
    }
    return false;
}

// Each row is padded to a multiple of 4 bytes. Three 24-bit pixels take 72 bits and give
// (72+31)/32*4 = 12 bytes.
std::uint64_t rowStride(const DibLayout& layout) {
    return (layout.width * layout.bitsPerPixel + 31) / 32 * 4;
}

std::unique_ptr<Bitmap> decodeLayout(std::span<const std::uint8_t> dib, const DibLayout& layout,
                                     std::uint64_t pixelOffset, std::int64_t maximumPixels) {
    const std::uint32_t bits = layout.bitsPerPixel;
    const std::uint64_t stride = rowStride(layout);
    // The rows are stored whole, so checking that they are all there before
    // allocating also keeps a short file from claiming a large picture.
    if (!fitsPixelLimit(layout.width, layout.height, maximumPixels) ||
        !le::fits(dib, pixelOffset, stride * layout.height)) {
        return nullptr;
    }
    const auto pixels = dib.subspan(pixelOffset, stride * layout.height);
    const bool alpha = usesAlpha(layout, pixels, stride);
    int depth = static_cast<int>(bits);
    if (bits <= 8) {
        // Palette images become 1-bit only when the palette is pure black and white, otherwise
        // 8-bit. 32-bit samples without alpha become 24-bit.
        depth = (bits == 1 && isBlackAndWhite(layout.palette)) ? 1 : 8;
    } else if (bits == 32 && !alpha) {
        depth = 24;
    }
    auto bitmap = Bitmap::createUnfilled(static_cast<int>(layout.width),
                                         static_cast<int>(layout.height), depth);
    if (!bitmap) {
        return nullptr;
    }
    for (std::uint64_t y = 0; y < layout.height; ++y) {
        // Bottom-up rows are flipped: with a height of 4, output row 0 reads stored row 3.
        const std::uint64_t sourceRow = layout.topDown ? y : layout.height - 1 - y;
        const std::uint8_t* row = pixels.data() + sourceRow * stride;
        Pixel* out = bitmap->row(static_cast<int>(y));
        for (std::uint64_t x = 0; x < layout.width; ++x) {
            const std::uint32_t sample = sampleAt(row, x, bits);
            if (bits <= 8) {
                // An index past the palette's end becomes black.
                out[x] = sample < layout.palette.size() ? layout.palette[sample]
                                                        : Bitmap::kMonochromeBlack;
                continue;
            }
            // Without alpha every pixel is opaque.
            const std::uint32_t a = alpha ? layout.alpha.extract(sample, 255) : 255;
            const Pixel straight = (a << 24) | (layout.red.extract(sample, 0) << 16) |
                                   (layout.green.extract(sample, 0) << 8) |
                                   layout.blue.extract(sample, 0);
            out[x] = premultiplied(straight);
        }
    }
    return bitmap;
}

// A missing layout passes through as nothing.
std::optional<ImageSize> sizeOf(const std::optional<DibLayout>& layout) {
    if (!layout) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(layout->width), static_cast<int>(layout->height)};
}

}  // namespace

// For a bare DIB the rows start right after the palette.
std::unique_ptr<Bitmap> decodeDib(std::span<const std::uint8_t> data, std::int64_t maximumPixels) {
    const auto layout = readLayout(data);
    if (!layout) {
        return nullptr;
    }
    return decodeLayout(data, *layout, layout->defaultPixelOffset, maximumPixels);
}

std::unique_ptr<Bitmap> decodeBmpFile(std::span<const std::uint8_t> data,
                                      std::int64_t maximumPixels) {
    const auto pixelOffset = le::u32(data, 10);
    // The pixel offset counts from the start of the file, so it must be at least the 14 header
    // bytes, and there must be data past that header.
    if (!pixelOffset || data.size() <= kFileHeaderSize || *pixelOffset < kFileHeaderSize) {
        return nullptr;
    }
    const auto dib = data.subspan(kFileHeaderSize);
    const auto layout = readLayout(dib);
    if (!layout) {
        return nullptr;
    }
    // The offset is made relative to the DIB that follows the file header.
    return decodeLayout(dib, *layout, *pixelOffset - kFileHeaderSize, maximumPixels);
}

std::optional<ImageSize> dibSize(std::span<const std::uint8_t> data) {
    return sizeOf(readLayout(data));
}

// Only the headers are read; neither the signature nor the pixel offset is looked at.
std::optional<ImageSize> bmpFileSize(std::span<const std::uint8_t> data) {
    if (data.size() <= kFileHeaderSize) {
        return std::nullopt;
    }
    return sizeOf(readLayout(data.subspan(kFileHeaderSize)));
}

}  // namespace platform::image_decoders

namespace platform {

std::optional<std::vector<std::uint8_t>> bitmapResourceOfBmpFile(
    std::span<const std::uint8_t> file) {
    const auto pixelOffset = little_endian::u32(file, 10);
    // Unlike decodeBmpFile, this also requires the 'BM' signature.
    if (file.size() <= image_decoders::kFileHeaderSize || file[0] != 'B' || file[1] != 'M' ||
        !pixelOffset || *pixelOffset < image_decoders::kFileHeaderSize) {
        return std::nullopt;
    }
    const auto dib = file.subspan(image_decoders::kFileHeaderSize);
    const auto layout = image_decoders::readLayout(dib);
    if (!layout) {
        return std::nullopt;
    }
    const std::uint64_t rows = layout->height * image_decoders::rowStride(*layout);
    const std::uint64_t rowsAt = *pixelOffset - image_decoders::kFileHeaderSize;
    // All rows must be present at the file's offset, and the header with its palette must fit in
    // the DIB.
    if (!little_endian::fits(dib, rowsAt, rows) || layout->defaultPixelOffset > dib.size()) {
        return std::nullopt;
    }
    // The header and palette are copied, then the rows straight after them, which drops any gap
    // the file left.
    std::vector<std::uint8_t> resource(
        dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(layout->defaultPixelOffset));
    resource.insert(resource.end(), dib.begin() + static_cast<std::ptrdiff_t>(rowsAt),
                    dib.begin() + static_cast<std::ptrdiff_t>(rowsAt + rows));
    return resource;
}

}  // namespace platform
