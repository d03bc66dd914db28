/*
 * Tests the image codecs. Bitmap DIBs are built by hand through DibLayout, makeDib and patched,
 * then decoded to check the bit depth, the pixel values and the refusal of damaged input. PNG and
 * JPEG are round-tripped through encodePng and encodeJpeg. decodeImageRows is checked to match a
 * whole decode on every chosen pixel, with and without restart markers. GIFs are written with
 * giflib to check the first frame and its transparency, and loadImageResource is checked to find
 * images in a resource list by id.
 */
#include "platform/image/image_codec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/resources/little_endian.h"
#include "platform/resources/pe_resources.h"
#include "platform/resources/resource_library_writer.h"
#include "platform/resources/resource_list_module.h"

namespace platform {
namespace {

namespace le = little_endian;
using Bytes = std::vector<std::uint8_t>;

struct DibLayout {
    std::uint32_t headerSize = 40;
    int width = 2;
    // headerSize 12 selects the core header with 16-bit fields; 40 puts the masks right after the
    // header; larger sizes put the masks inside the header from offset 40.
    int height = 2;  // negative: rows stored top-down
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::vector<std::uint32_t> masks;    // red, green, blue[, alpha]
    std::vector<std::uint32_t> palette;  // 0x00RRGGBB
    std::vector<std::uint32_t> samples;  // one per pixel, in stored row order
};

// A bare DIB as a bitmap resource holds it: header, masks, palette, rows.
Bytes makeDib(const DibLayout& layout) {
    // The header starts zero-filled at its full size; only the fields used are written at their
    // offsets.
    Bytes out(layout.headerSize, 0);
    le::put32(out, 0, layout.headerSize);
    if (layout.headerSize == 12) {
        le::put16(out, 4, static_cast<std::uint32_t>(layout.width));
        le::put16(out, 6, static_cast<std::uint32_t>(layout.height));
        le::put16(out, 8, 1);
        le::put16(out, 10, layout.bitsPerPixel);
    } else {
        // Offset 32 holds the count of colours used, so the palette's size tells the decoder how
        // many entries follow.
        le::put32(out, 4, static_cast<std::uint32_t>(layout.width));
        le::put32(out, 8, static_cast<std::uint32_t>(layout.height));
        le::put16(out, 12, 1);
        le::put16(out, 14, layout.bitsPerPixel);
        le::put32(out, 16, layout.compression);
        le::put32(out, 32, static_cast<std::uint32_t>(layout.palette.size()));
        for (std::size_t i = 0; i < layout.masks.size(); ++i) {
            // A 40-byte header is followed by the masks; larger headers, as in the 124-byte case,
            // hold them at 40, 44, 48 and 52.
            if (layout.headerSize == 40) {
                le::append32(out, layout.masks[i]);
            } else {
                le::put32(out, 40 + 4 * i, layout.masks[i]);
            }
        }
    }
    // Entries are stored blue, green, red, plus a zero pad byte unless the header is the 12-byte
    // core one, which uses three-byte entries.
    for (const std::uint32_t colour : layout.palette) {
        out.push_back(static_cast<std::uint8_t>(colour));
        out.push_back(static_cast<std::uint8_t>(colour >> 8));
        out.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (layout.headerSize != 12) {
            out.push_back(0);
        }
    }
    const int rows = std::abs(layout.height);
    // Rows are padded to 4 bytes: three 4-bit pixels take (12 + 31) / 32 * 4 = 4 bytes, as does
    // one 24-bit pixel.
    const std::size_t stride =
        (static_cast<std::size_t>(layout.width) * layout.bitsPerPixel + 31) / 32 * 4;
    for (int y = 0; y < rows; ++y) {
        Bytes row(stride, 0);
        for (int x = 0; x < layout.width; ++x) {
            const std::uint32_t sample =
                layout.samples[static_cast<std::size_t>(y * layout.width + x)];
            const std::size_t bit = static_cast<std::size_t>(x) * layout.bitsPerPixel;
            // Sub-byte samples fill each byte from its high bit: a 1-bit sample at x = 1 shifts by
            // 8 - 1 - 1 = 6, and a 4-bit sample at x = 1 by 0.
            if (layout.bitsPerPixel < 8) {
                row[bit / 8] |=
                    static_cast<std::uint8_t>(sample << (8 - layout.bitsPerPixel - bit % 8));
            } else {
                // Wider samples are written low byte first, so 0x112233 is stored 33 22 11, which
                // is blue, green, red, and decodes as 0xFF112233.
                for (std::size_t b = 0; b < layout.bitsPerPixel / 8u; ++b) {
                    row[bit / 8 + b] = static_cast<std::uint8_t>(sample >> (8 * b));
                }
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

// Takes its own copy and overwrites four little-endian bytes at `at`; at() throws if the field
// lies past the end.
Bytes patched(Bytes bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes.at(at + i) = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return bytes;
}

struct DibCase {
    const char* name;
    DibLayout layout;
    int depth;
    // Expected pixels, top row first.
    std::vector<Pixel> pixels;
};

// Layouts are given in field order: header size, width, height, bits, compression, masks, palette,
// samples. A black-and-white 1-bit palette decodes to depth 1, while other palettes decode to 8.
// 0x7C00 in 5-5-5 is full red, 0xFFFF0000. Bottom-up rows are swapped to put the top first. Alpha
// is premultiplied: 0x80FF8000 gives red 255 * 128 / 255 = 0x80 and green 128 * 128 / 255 = 0x40;
// alpha 0 zeroes the pixel entirely.
const DibCase kDibCases[] = {
    {"1 bit black and white is a mask",
     {40, 2, 2, 1, 0, {}, {0x000000, 0xFFFFFF}, {1, 0, 0, 1}},
     1,
     {0xFF000000, 0xFFFFFFFF, 0xFFFFFFFF, 0xFF000000}},
    {"1 bit with colours",
     {40, 2, 1, 1, 0, {}, {0x102030, 0xA0B0C0}, {0, 1}},
     8,
     {0xFF102030, 0xFFA0B0C0}},
    {"4 bit palette",
     {40, 3, 1, 4, 0, {}, {0x000000, 0xFF0000, 0x00FF00}, {2, 1, 0}},
     8,
     {0xFF00FF00, 0xFFFF0000, 0xFF000000}},
    {"8 bit palette, index past the palette is black",
     {40, 2, 1, 8, 0, {}, {0x123456}, {0, 7}},
     8,
     {0xFF123456, 0xFF000000}},
    {"16 bit 5-5-5", {40, 2, 1, 16, 0, {}, {}, {0x7C00, 0x001F}}, 16, {0xFFFF0000, 0xFF0000FF}},
    {"16 bit 5-6-5 bit fields",
     {40, 2, 1, 16, 3, {0xF800, 0x07E0, 0x001F}, {}, {0x07E0, 0xF81F}},
     16,
     {0xFF00FF00, 0xFFFF00FF}},
    {"24 bit, top-down",
     {40, 1, -2, 24, 0, {}, {}, {0x112233, 0x445566}},
     24,
     {0xFF112233, 0xFF445566}},
    {"24 bit core header, bottom-up",
     {12, 1, 2, 24, 0, {}, {}, {0x112233, 0x445566}},
     24,
     {0xFF445566, 0xFF112233}},
    {"32 bit with an unused fourth byte",
     {40, 2, 1, 32, 0, {}, {}, {0x00FF8000, 0x00000080}},
     24,
     {0xFFFF8000, 0xFF000080}},
    {"32 bit with alpha is premultiplied",
     {40, 2, 1, 32, 0, {}, {}, {0x80FF8000, 0xFF000080}},
     32,
     {0x80804000, 0xFF000080}},
    {"32 bit bit fields with an alpha mask",
     {124,
      2,
      1,
      32,
      3,
      {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
      {},
      {0x00FFFFFF, 0x40FF0000}},
     32,
     {0x00000000, 0x40400000}},
};

TEST(DecodeDib, KeepsTheSourceDepth) {
    for (const DibCase& entry : kDibCases) {
        SCOPED_TRACE(entry.name);
        const auto bitmap = decodeImage(makeDib(entry.layout));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->bitsPerPixel(), entry.depth);
        // Copies the pixels into a vector so that a mismatch prints both arrays whole.
        const std::vector<Pixel> pixels(bitmap->pixels().begin(), bitmap->pixels().end());
        EXPECT_EQ(pixels, entry.pixels);
    }
}

TEST(DecodeDib, ABmpFileFindsItsPixelsThroughTheFileHeader) {
    const Bytes dib = makeDib({40, 1, 1, 24, 0, {}, {}, {0xABCDEF}});
    Bytes file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The pixel offset at byte 10 skips six 0xEE padding bytes, so reading the pixels straight
    // after the header would give the wrong colour; byte 2 holds the file size.
    le::put32(file, 10, 14 + 40 + 6);  // six bytes of padding before the pixels
    file.insert(file.end(), dib.begin(), dib.begin() + 40);
    file.insert(file.end(), 6, 0xEE);
    file.insert(file.end(), dib.begin() + 40, dib.end());
    le::put32(file, 2, static_cast<std::uint32_t>(file.size()));
    const auto bitmap = decodeImage(file);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFFABCDEFu);
}

TEST(DecodeDib, RefusesDamagedOrOversizedPictures) {
    const Bytes good = makeDib({40, 2, 2, 24, 0, {}, {}, {1, 2, 3, 4}});
    Bytes truncated(good.begin(), good.end() - 1);
    Bytes zeroWidth = patched(good, 4, 0);
    Bytes hugeWidth = patched(good, 4, 0x7FFFFFFF);
    // Offset 14 is the bit depth and offset 16 the compression; 7 bits and compression 1 are both
    // refused.
    Bytes badDepth = patched(good, 14, 7);
    Bytes compressed = patched(good, 16, 1);
    // The colour count is set to 0xFFFFFFFF and the data cut to 44 bytes, so the palette cannot be
    // present.
    Bytes hugePalette = patched(makeDib({40, 1, 1, 8, 0, {}, {0}, {0}}), 32, 0xFFFFFFFF);
    hugePalette.resize(44);
    // One pixel over the limit, with every byte of its rows present.
    DibLayout oversized{40, 8193, 8192, 1, 0, {}, {0, 0xFFFFFF}, {}};
    // Using 1 bit keeps this cheap: (8193 + 31) / 32 * 4 = 1028 bytes per row, about 8.4 MB for
    // all 8192 rows.
    oversized.samples.assign(static_cast<std::size_t>(8193) * 8192, 0);
    Bytes tooLarge = makeDib(oversized);
    for (const Bytes* bad :
         {&truncated, &zeroWidth, &hugeWidth, &badDepth, &compressed, &hugePalette, &tooLarge}) {
        EXPECT_EQ(decodeImage(*bad), nullptr);
    }
}

// Red rises 16 per column and green 32 per row; at depth 32, alpha falls 8 per column from 255 and
// both channels are premultiplied by it, so at x = 15 alpha is 135.
std::unique_ptr<Bitmap> gradient(int depth) {
    auto bitmap = Bitmap::create(16, 8, depth);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t alpha = depth == 32 ? 255 - 8 * static_cast<std::uint32_t>(x) : 255;
            const std::uint32_t red = 16 * static_cast<std::uint32_t>(x) * alpha / 255;
            bitmap->row(y)[x] = (alpha << 24) | (red << 16) | (32u * y * alpha / 255 << 8);
        }
    }
    return bitmap;
}

// Returns the largest absolute difference over the four 8-bit channels.
int largestChannelDifference(Pixel a, Pixel b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                             static_cast<int>((b >> shift) & 0xFF)));
    }
    return largest;
}

TEST(PngCodec, RoundTripsOpaqueAndTranslucentPictures) {
    for (const int depth : {24, 32}) {
        SCOPED_TRACE(depth);
        const auto source = gradient(depth);
        const auto decoded = decodeImage(encodePng(*source));
        ASSERT_NE(decoded, nullptr);
        // PNG keeps the depth; 24-bit pictures must return exactly, while 32-bit ones may be off
        // by 1 because of premultiplied rounding.
        EXPECT_EQ(decoded->bitsPerPixel(), depth);
        ASSERT_EQ(decoded->width(), 16);
        ASSERT_EQ(decoded->height(), 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Premultiplying loses a little precision at low alpha.
                EXPECT_LE(largestChannelDifference(decoded->pixel(x, y), source->pixel(x, y)),
                          depth == 32 ? 1 : 0);
            }
        }
    }
}

TEST(JpegCodec, RoundTripsAnOpaquePicture) {
    const auto source = gradient(24);
    // Quality 95 is lossy, so row 4 is compared with a tolerance of 12 per channel.
    const auto bytes = encodeJpeg(*source, 95);
    const auto decoded = decodeImage(bytes);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->bitsPerPixel(), 24);
    ASSERT_EQ(decoded->width(), 16);
    for (int x = 0; x < 16; ++x) {
        EXPECT_LE(largestChannelDifference(decoded->pixel(x, 4), source->pixel(x, 4)), 12);
    }
    const Bytes truncated(bytes.begin(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    EXPECT_EQ(decodeImage(truncated), nullptr);
    // A start-of-image marker and an APP0 marker followed by filler bytes; it must be refused
    // rather than decoded as noise.
    Bytes garbage = {0xFF, 0xD8, 0xFF, 0xE0};
    garbage.resize(64, 0x5A);
    EXPECT_EQ(decodeImage(garbage), nullptr);
}

// A picture whose every row differs from its neighbours, so that the chroma
// smoothing across rows shows in what is decoded.
std::unique_ptr<Bitmap> texture(int width, int height) {
    auto bitmap = Bitmap::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto u = static_cast<std::uint32_t>(x);
            const auto v = static_cast<std::uint32_t>(y);
            // Each channel depends on both x and y, so no two neighbouring rows match and any
            // smoothing across rows changes the pixels.
            bitmap->row(y)[x] = 0xFF000000u | ((u * 7 + v * 13) % 256) << 16 |
                                ((u * v * 3) % 256) << 8 | ((v * 29 + u) % 256);
        }
    }
    return bitmap;
}

// Only the chosen part of a decode is defined; it must match the whole
// decode there, pixel for pixel.
void expectChosenPartAsWhole(const Bytes& bytes, const Bitmap& whole,
                             const std::vector<RowSpan>& rows, ColumnSpan columns) {
    // Only chosen pixels are defined. The part must still have the whole picture's size and depth
    // 24, and columns are clipped to the picture: {-4, 9} checks 0..4 and {113, 40} checks
    // 113..119.
    const auto part = decodeImageRows(bytes, rows, columns);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->width(), whole.width());
    ASSERT_EQ(part->height(), whole.height());
    EXPECT_EQ(part->bitsPerPixel(), 24);
    const int left = std::max(0, columns.first);
    const int right = std::min(whole.width(), columns.first + columns.count);
    for (int y = 0; y < whole.height(); ++y) {
        const bool chosen = std::any_of(rows.begin(), rows.end(), [y](const RowSpan& s) {
            return y >= s.first && y < s.first + s.count;
        });
        for (int x = left; chosen && x < right; ++x) {
            ASSERT_EQ(part->pixel(x, y), whole.pixel(x, y)) << x << ", " << y;
        }
    }
}

struct ChosenPart {
    const char* name;
    std::vector<RowSpan> rows;
    ColumnSpan columns;
};

TEST(JpegCodec, DecodesOnlyTheChosenPartExactlyAsAWholeDecodeDoes) {
    // 4:2:0, as encodeJpeg makes it: rows come in groups of 16, and colour
    // is smoothed across columns.
    const Bytes bytes = encodeJpeg(*texture(120, 100), 90);
    const auto whole = decodeImage(bytes);
    ASSERT_NE(whole, nullptr);
    const ColumnSpan everyColumn{0, 120};
    // These cover an empty list, unsorted and overlapping spans, spans past both ends, column
    // bands off the grid, and a zero-width band, for which nothing is compared.
    const ChosenPart cases[] = {
        {"none", {}, everyColumn},
        {"one row inside a group", {{21, 1}}, everyColumn},
        {"spans across group edges, unsorted and overlapping",
         {{60, 20}, {15, 3}, {70, 5}},
         everyColumn},
        {"the first and last rows", {{0, 1}, {99, 1}}, everyColumn},
        {"beyond the picture both ways", {{-5, 8}, {95, 50}}, everyColumn},
        {"every row", {{0, 100}}, everyColumn},
        {"a band of columns off the iMCU grid", {{30, 40}}, {37, 21}},
        {"one column", {{10, 5}, {50, 5}}, {61, 1}},
        {"beyond the left edge", {{0, 100}}, {-4, 9}},
        {"the right edge", {{0, 100}}, {113, 40}},
        {"no column", {{0, 100}}, {60, 0}},
    };
    for (const ChosenPart& c : cases) {
        SCOPED_TRACE(c.name);
        expectChosenPartAsWhole(bytes, *whole, c.rows, c.columns);
    }
    // Other formats decode whole; damaged data gives nothing as before.
    const Bytes png = encodePng(*texture(8, 8));
    // PNG decodes whole, so (3, 6), outside the chosen row and column, still matches the source.
    const auto fromPng = decodeImageRows(png, std::vector<RowSpan>{{2, 1}}, {1, 1});
    ASSERT_NE(fromPng, nullptr);
    EXPECT_EQ(fromPng->pixel(3, 6), texture(8, 8)->pixel(3, 6));
    // Data cut short fails a chosen row it no longer holds; rows above the
    // cut are read whatever follows them.
    const Bytes truncated(bytes.begin(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2));
    // Row 90 lies beyond half the data, so it fails; row 0 comes before the cut and decodes.
    EXPECT_EQ(decodeImageRows(truncated, std::vector<RowSpan>{{90, 1}}, everyColumn), nullptr);
    const auto top = decodeImageRows(truncated, std::vector<RowSpan>{{0, 1}}, everyColumn);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->pixel(5, 0), whole->pixel(5, 0));
}

TEST(JpegCodec, RestartMarkersChangeNoPixelAndLetBandsDecodeAlone) {
    const Bytes plain = encodeJpeg(*texture(120, 300), 90);
    // addRestartMarkers returns an empty result for input it cannot rework, as the three-byte
    // header below shows.
    const Bytes marked = addRestartMarkers(plain);
    ASSERT_FALSE(marked.empty());
    const auto whole = decodeImage(plain);
    const auto markedWhole = decodeImage(marked);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(markedWhole, nullptr);
    for (int y = 0; y < 300; ++y) {
        for (int x = 0; x < 120; ++x) {
            ASSERT_EQ(markedWhole->pixel(x, y), whole->pixel(x, y)) << x << ", " << y;
        }
    }
    EXPECT_TRUE(addRestartMarkers(Bytes{0xFF, 0xD8, 0xFF}).empty());

    // Rows come in groups of 16 (19 of them), each starting with a marker.
    const ColumnSpan everyColumn{0, 120};
    const ChosenPart cases[] = {
        {"one row deep inside", {{150, 1}}, everyColumn},
        {"the first row of a group", {{160, 1}}, everyColumn},
        {"the last row of a group", {{175, 1}}, everyColumn},
        {"bands far apart", {{20, 5}, {140, 10}, {250, 3}}, everyColumn},
        {"spans close enough to share a band", {{100, 4}, {130, 4}}, everyColumn},
        {"the top and the bottom", {{0, 1}, {299, 1}}, everyColumn},
        {"down to the last row and beyond", {{280, 40}}, everyColumn},
        {"a band of columns", {{200, 30}}, {37, 21}},
        {"every row", {{0, 300}}, everyColumn},
    };
    for (const ChosenPart& c : cases) {
        SCOPED_TRACE(c.name);
        expectChosenPartAsWhole(marked, *whole, c.rows, c.columns);
    }

    // A marker out of order just above the chosen rows: the library's own
    // recovery decides the pixels there, as in a decode from the top (it
    // greys the rows around that marker).
    Bytes misnumbered = marked;
    // Finds the fifth restart marker (FF D0..D7) and raises its number modulo 8, for example D4 to
    // D5; because of the short-circuit &&, seen only counts real markers.
    int seen = 0;
    for (std::size_t i = 0; i + 1 < misnumbered.size(); ++i) {
        if (misnumbered[i] == 0xFF && misnumbered[i + 1] >= 0xD0 && misnumbered[i + 1] <= 0xD7 &&
            ++seen == 5) {
            misnumbered[i + 1] = 0xD0 + (misnumbered[i + 1] - 0xD0 + 1) % 8;
            break;
        }
    }
    ASSERT_EQ(seen, 5);
    const auto recovered = decodeImage(misnumbered);
    ASSERT_NE(recovered, nullptr);
    // The reference is a whole decode of the same damaged data, not of the clean data.
    expectChosenPartAsWhole(misnumbered, *recovered, {{100, 13}}, everyColumn);

    // Cut short: rows the data no longer reaches fail; those above still decode.
    const std::vector<RowSpan> low{{250, 10}};
    const Bytes truncated(marked.begin(),
                          marked.begin() + static_cast<std::ptrdiff_t>(marked.size() / 2));
    // Rows 250..259 lie past the cut at half the data, so they fail; rows 60..64 lie above it and
    // match the clean whole decode.
    EXPECT_EQ(decodeImageRows(truncated, low, everyColumn), nullptr);
    const auto upper = decodeImageRows(truncated, std::vector<RowSpan>{{60, 5}}, everyColumn);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(upper->pixel(5, 62), whole->pixel(5, 62));
}

struct GifWriter {
    Bytes bytes;
    // The output callback giflib calls; UserData is the writer given to EGifOpen, and the bytes
    // are appended to it.
    static int write(GifFileType* gif, const GifByteType* data, int length) {
        auto* self = static_cast<GifWriter*>(gif->UserData);
        self->bytes.insert(self->bytes.end(), data, data + length);
        return length;
    }
};

// A 3 × 2 picture with indices 0 1 2 / 2 1 0; index 1 transparent if asked.
Bytes makeGif(bool transparent) {
    GifWriter writer;
    int error = 0;
    GifFileType* gif = EGifOpen(&writer, GifWriter::write, &error);
    GifColorType colours[4] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    EGifSetGifVersion(gif, true);
    // A 3 x 2 screen with colour resolution 2, background index 0, and the four-entry map.
    EXPECT_EQ(EGifPutScreenDesc(gif, 3, 2, 2, 0, map), GIF_OK);
    if (transparent) {
        // A graphics control block: the first byte sets the transparency flag, the two delay bytes
        // are zero, and the last byte names index 1 as transparent.
        GifByteType control[4] = {0x01, 0, 0, 1};
        EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), GIF_OK);
    }
    EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, 3, 2, false, nullptr), GIF_OK);
    GifPixelType rows[2][3] = {{0, 1, 2}, {2, 1, 0}};
    EXPECT_EQ(EGifPutLine(gif, rows[0], 3), GIF_OK);
    EXPECT_EQ(EGifPutLine(gif, rows[1], 3), GIF_OK);
    // Closing writes the trailer that ends the GIF data.
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    return writer.bytes;
}

TEST(GifDecoder, DecodesTheFirstFrameWithItsTransparency) {
    const auto opaque = decodeImage(makeGif(false));
    ASSERT_NE(opaque, nullptr);
    // Without transparency the palette picture stays at 8 bits; (2, 1) is index 0, which is red.
    EXPECT_EQ(opaque->bitsPerPixel(), 8);
    EXPECT_EQ(opaque->pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(opaque->pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(opaque->pixel(2, 1), 0xFFFF0000u);

    const auto keyed = decodeImage(makeGif(true));
    ASSERT_NE(keyed, nullptr);
    // With a transparent index the result is 32-bit, and the transparent pixel is all zero.
    EXPECT_EQ(keyed->bitsPerPixel(), 32);
    EXPECT_EQ(keyed->pixel(1, 0), 0u);
    EXPECT_EQ(keyed->pixel(2, 0), 0xFF0000FFu);

    const Bytes whole = makeGif(false);
    // Cutting the last 8 bytes must make the decode fail.
    EXPECT_EQ(decodeImage(Bytes(whole.begin(), whole.end() - 8)), nullptr);
}

TEST(DecodeImage, RefusesUnknownData) {
    EXPECT_EQ(decodeImage(Bytes{}), nullptr);
    EXPECT_EQ(decodeImage(Bytes{'h', 'e', 'l', 'l', 'o'}), nullptr);
}

// Builds a resource list module from the given entries for the resource tests.
class ListModule : public ResourceListModule {
public:
    explicit ListModule(std::vector<ResourceEntry> entries)
        : ResourceListModule(std::move(entries)) {}
};

TEST(LoadImageResource, DecodesTheModulesImageById) {
    const Bytes dib = makeDib({40, 1, 1, 24, 0, {}, {}, {0x00FF00}});
    const Bytes png = encodePng(*gradient(24));
    const ListModule module({
        {ResourceType::of(resource_type::kBitmap), {101, {}}, 0, dib},
        {ResourceType::named(u"PNG"), {102, {}}, 0, png},
        {ResourceType::named(u"BINARY"), {103, {}}, 0, png},
    });
    // Id 101 is a bitmap resource whose DIB decodes to green. The PNG-typed resource decodes,
    // while the same bytes under the BINARY type and the missing id 104 both give null.
    const auto bitmap = loadImageResource(module, 101);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->pixel(0, 0), 0xFF00FF00u);
    EXPECT_NE(loadImageResource(module, 102), nullptr);
    EXPECT_EQ(loadImageResource(module, 103), nullptr);
    EXPECT_EQ(loadImageResource(module, 104), nullptr);
}

}  // namespace
}  // namespace platform
