#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <optional>
#include <vector>

// jpeglib.h uses FILE and size_t without including their headers, and
// jerror.h needs jpeglib.h first.
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/image/image_codec.h"
#include "platform/image/image_decoders.h"
#include "platform/image/jpeg_band.h"

// libjpeg reports errors by calling error_exit, which must not return. We
// leave through longjmp to a setjmp in a function whose frame holds only
// plain C data, so no C++ destructor is ever skipped; everything owning
// memory lives in the caller and is cleaned up there.
namespace platform {

namespace {

struct ErrorTrap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool truncated;
};

void leaveOnError(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    std::longjmp(trap->jump, 1);
}

void noteWarning(j_common_ptr info, int level) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    // A picture cut short is filled with grey by the library; we refuse it.
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) {
        trap->truncated = true;
    }
}

void discardMessage(j_common_ptr) {}

void installTrap(ErrorTrap& trap) {
    jpeg_std_error(&trap.manager);
    trap.manager.error_exit = leaveOnError;
    trap.manager.emit_message = noteWarning;
    trap.manager.output_message = discardMessage;
    trap.truncated = false;
}

// Far more than any real picture reaches (a flat grey baseline JPEG holds
// about 250 pixels a byte); a header claiming more than this for the bytes
// that follow it is not worth allocating for.
constexpr std::uint64_t kMostPixelsPerByte = 16384;

bool readHeader(jpeg_decompress_struct& info, ErrorTrap& trap, std::span<const std::uint8_t> data) {
    if (setjmp(trap.jump) != 0) {
        return false;
    }
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    return jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK;
}

// The part to decode: all of it, or the rows the spans (sorted, apart) cover
// within the columns.
struct RowChoice {
    bool all;
    std::span<const RowSpan> spans;
    ColumnSpan columns;
};

// Narrows the decode to the chosen columns, keeping an iMCU beyond them on
// each side: subsampled colour is smoothed with its neighbours, so the
// chosen columns then come out as a whole decode gives them. The column the
// decoded rows start at, or nothing when no column is chosen.
std::optional<JDIMENSION> cropToColumns(jpeg_decompress_struct& info, const ColumnSpan& columns) {
    const std::int64_t context = std::int64_t{info.max_h_samp_factor} * info.min_DCT_scaled_size;
    const std::int64_t first = std::max<std::int64_t>(0, std::int64_t{columns.first} - context);
    const std::int64_t end = std::min<std::int64_t>(
        info.output_width, std::int64_t{columns.first} + columns.count + context);
    if (columns.count <= 0 || end <= first) {
        return std::nullopt;
    }
    auto offset = static_cast<JDIMENSION>(first);
    auto width = static_cast<JDIMENSION>(end - first);
    if (offset > 0 || width < info.output_width) {
        jpeg_crop_scanline(&info, &offset, &width);
    }
    return offset;
}

// Where the decoded rows go: the data's row 0 is the picture's `firstRow`,
// and the bitmap, made by the first decode into it, has `height` rows (0:
// as many as the data claims), encoded in `encodedBytes` (0: the data's).
struct Placement {
    int firstRow = 0;
    int height = 0;
    std::size_t encodedBytes = 0;
};

// Reads the header and, when `bitmap` can be made or is already there, the
// pixels into it. A picture whose data runs out is refused as soon as the
// library says so, so that a short file claiming a large picture costs
// little. Rows not chosen are left as the allocation gave them, never
// written, so their memory need not even be touched: those before a chosen
// one are skipped by the library (their data read, not turned into pixels),
// and after the last chosen one the data is not read at all.
bool runDecompress(jpeg_decompress_struct& info, ErrorTrap& trap,
                   std::span<const std::uint8_t> data, std::int64_t maximumPixels,
                   const RowChoice& rows, const Placement& place, std::unique_ptr<Bitmap>& bitmap) {
    if (!readHeader(info, trap, data)) {
        return false;
    }
    if (setjmp(trap.jump) != 0) {
        return false;
    }
    // A band is judged as the whole picture it belongs to.
    const std::uint64_t pictureHeight =
        place.height > 0 ? static_cast<std::uint64_t>(place.height) : info.image_height;
    const std::size_t encodedBytes = place.encodedBytes > 0 ? place.encodedBytes : data.size();
    if (!image_decoders::fitsPixelLimit(info.image_width, pictureHeight, maximumPixels) ||
        std::uint64_t{info.image_width} * pictureHeight > kMostPixelsPerByte * encodedBytes) {
        return false;
    }
    const bool grey = info.jpeg_color_space == JCS_GRAYSCALE;
    info.out_color_space = JCS_EXT_BGRA;  // the byte order of our 0xAARRGGBB words
    jpeg_start_decompress(&info);
    // Progressive pictures read all their data here.
    if (trap.truncated) {
        return false;
    }
    const auto height = static_cast<int>(info.output_height);
    if (!bitmap) {
        bitmap = Bitmap::createUnfilled(static_cast<int>(info.output_width),
                                        place.height > 0 ? place.height : height, grey ? 8 : 24);
    }
    if (!bitmap || bitmap->width() != static_cast<int>(info.output_width) ||
        place.firstRow + height > bitmap->height()) {
        return false;
    }
    JDIMENSION firstColumn = 0;
    if (!rows.all) {
        const std::optional<JDIMENSION> cropped = cropToColumns(info, rows.columns);
        if (!cropped) {
            return !trap.truncated;
        }
        firstColumn = *cropped;
    }
    std::size_t span = 0;
    while (info.output_scanline < info.output_height) {
        const std::int64_t y = info.output_scanline;
        const std::int64_t pictureRow = y + place.firstRow;
        while (span < rows.spans.size() &&
               std::int64_t{rows.spans[span].first} + rows.spans[span].count <= pictureRow) {
            ++span;
        }
        if (!rows.all && span == rows.spans.size()) {
            // Past the last chosen row nothing more is read, checked or made.
            return !trap.truncated;
        }
        if (rows.all || rows.spans[span].first <= pictureRow) {
            auto* row =
                reinterpret_cast<JSAMPROW>(bitmap->row(static_cast<int>(pictureRow)) + firstColumn);
            jpeg_read_scanlines(&info, &row, 1);
        } else {
            const std::int64_t next =
                std::min<std::int64_t>(rows.spans[span].first - place.firstRow, height);
            jpeg_skip_scanlines(&info, static_cast<JDIMENSION>(next - y));
            if (info.output_scanline <= y) {
                return false;
            }
        }
        if (trap.truncated) {
            return false;
        }
    }
    jpeg_finish_decompress(&info);
    return !trap.truncated;
}

bool runCompress(jpeg_compress_struct& info, ErrorTrap& trap, const Bitmap& bitmap, int quality,
                 unsigned char** buffer, unsigned long* size, std::vector<Pixel>& rowBuffer) {
    if (setjmp(trap.jump) != 0) {
        return false;
    }
    jpeg_mem_dest(&info, buffer, size);
    info.image_width = static_cast<JDIMENSION>(bitmap.width());
    info.image_height = static_cast<JDIMENSION>(bitmap.height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        const Pixel* source = bitmap.row(static_cast<int>(info.next_scanline));
        for (int x = 0; x < bitmap.width(); ++x) {
            rowBuffer[x] =
                bitmap.hasAlpha() ? image_decoders::unpremultiplied(source[x]) : source[x];
        }
        auto* row = reinterpret_cast<JSAMPROW>(rowBuffer.data());
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// Codes the coefficients of `data` again, sequential and with optimal
// tables, with a restart marker at the start of every row of blocks.
bool runTranscode(jpeg_decompress_struct& in, jpeg_compress_struct& out, ErrorTrap& trap,
                  std::span<const std::uint8_t> data, unsigned char** buffer, unsigned long* size) {
    if (!readHeader(in, trap, data)) {
        return false;
    }
    if (setjmp(trap.jump) != 0) {
        return false;
    }
    jvirt_barray_ptr* coefficients = jpeg_read_coefficients(&in);
    if (coefficients == nullptr || trap.truncated) {
        return false;
    }
    jpeg_copy_critical_parameters(&in, &out);
    out.restart_in_rows = 1;
    out.optimize_coding = TRUE;
    jpeg_mem_dest(&out, buffer, size);
    jpeg_write_coefficients(&out, coefficients);
    jpeg_finish_compress(&out);
    jpeg_finish_decompress(&in);
    return !trap.truncated;
}

bool decodeInto(std::span<const std::uint8_t> data, std::int64_t maximumPixels,
                const RowChoice& rows, const Placement& place, std::unique_ptr<Bitmap>& bitmap) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    installTrap(trap);
    info.err = &trap.manager;
    jpeg_create_decompress(&info);
    const bool decoded = runDecompress(info, trap, data, maximumPixels, rows, place, bitmap);
    jpeg_destroy_decompress(&info);
    return decoded;
}

// A picture with restart markers is decoded band by band, each band only
// where chosen rows are, so the data of the rows between them is not even
// read; any other decodes from the top.
std::unique_ptr<Bitmap> decode(std::span<const std::uint8_t> data, std::int64_t maximumPixels,
                               const RowChoice& rows) {
    std::vector<image_decoders::JpegBand> bands;
    if (!rows.all && rows.columns.count > 0) {
        bands = image_decoders::jpegBands(data, rows.spans);
    }
    std::unique_ptr<Bitmap> bitmap;
    if (bands.empty()) {
        return decodeInto(data, maximumPixels, rows, {}, bitmap) ? std::move(bitmap) : nullptr;
    }
    const std::optional<ImageSize> size = image_decoders::jpegSize(data);
    if (!size) {
        return nullptr;
    }
    for (const image_decoders::JpegBand& band : bands) {
        const RowChoice bandRows{false, band.rows, rows.columns};
        if (!decodeInto(band.data, maximumPixels, bandRows,
                        {band.firstRow, size->height, data.size()}, bitmap)) {
            return nullptr;
        }
    }
    return bitmap;
}

// The bytes the library's memory destination holds, when the coding went
// well; its buffer is freed either way.
std::vector<std::uint8_t> takeEncoded(bool coded, unsigned char* buffer, unsigned long size) {
    std::vector<std::uint8_t> bytes;
    if (coded && buffer != nullptr) {
        bytes.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return bytes;
}

}  // namespace

std::unique_ptr<Bitmap> image_decoders::decodeJpeg(std::span<const std::uint8_t> data,
                                                   std::int64_t maximumPixels) {
    return decode(data, maximumPixels, RowChoice{true, {}, {}});
}

std::unique_ptr<Bitmap> image_decoders::decodeJpegRows(std::span<const std::uint8_t> data,
                                                       std::int64_t maximumPixels,
                                                       std::span<const RowSpan> rows,
                                                       ColumnSpan columns) {
    return decode(data, maximumPixels, RowChoice{false, rows, columns});
}

std::optional<ImageSize> image_decoders::jpegSize(std::span<const std::uint8_t> data) {
    jpeg_decompress_struct info{};
    ErrorTrap trap{};
    installTrap(trap);
    info.err = &trap.manager;
    jpeg_create_decompress(&info);
    std::optional<ImageSize> size;
    if (readHeader(info, trap, data) && info.image_width <= 0x7FFFFFFF &&
        info.image_height <= 0x7FFFFFFF) {
        size = ImageSize{static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    }
    jpeg_destroy_decompress(&info);
    return size;
}

std::vector<std::uint8_t> addRestartMarkers(std::span<const std::uint8_t> jpeg) {
    jpeg_decompress_struct in{};
    jpeg_compress_struct out{};
    ErrorTrap trap{};
    installTrap(trap);
    in.err = &trap.manager;
    out.err = &trap.manager;
    jpeg_create_decompress(&in);
    jpeg_create_compress(&out);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool coded = runTranscode(in, out, trap, jpeg, &buffer, &size);
    jpeg_destroy_compress(&out);
    jpeg_destroy_decompress(&in);
    return takeEncoded(coded, buffer, size);
}

std::vector<std::uint8_t> encodeJpeg(const Bitmap& bitmap, int quality) {
    jpeg_compress_struct info{};
    ErrorTrap trap{};
    installTrap(trap);
    info.err = &trap.manager;
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<Pixel> rowBuffer(static_cast<std::size_t>(bitmap.width()));
    const bool encoded = runCompress(info, trap, bitmap, quality, &buffer, &size, rowBuffer);
    jpeg_destroy_compress(&info);
    return takeEncoded(encoded, buffer, size);
}

}  // namespace platform
