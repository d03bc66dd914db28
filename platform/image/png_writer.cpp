/*
 * Saves a bitmap as an 8-bit RGB PNG through libpng's row-by-row write interface, and drops alpha,
 * so every pixel is written opaque. The file is opened first, then the libpng structures are made.
 * The setjmp point is set before any libpng call that can fail. Each row is repacked from
 * 0xAARRGGBB words into R, G, B bytes and written in order, then the end chunk is written.
 */
#include "platform/image/png_writer.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace platform {

bool writePngFile(const Bitmap& bitmap, const std::filesystem::path& path) {
    // The file was made before the setjmp point, so it is closed on every return, including the
    // one after libpng longjmps back.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"),
                                                               std::fclose);
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // A null info covers both failed creations.
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // One row buffer, three bytes per pixel, is reused for every row.
    std::vector<png_byte> row(static_cast<std::size_t>(bitmap.width()) * 3);
    // libpng reports errors by longjmp; nothing with a destructor is created
    // between here and the end of the writing.
    if (setjmp(png_jmpbuf(png))) {
        // libpng lands here on any error: the structures are freed, and the file closes on return.
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(bitmap.width()),
                 static_cast<png_uint_32>(bitmap.height()), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < bitmap.height(); ++y) {
        const Pixel* source = bitmap.row(y);
        for (int x = 0; x < bitmap.width(); ++x) {
            // Red is bits 16 to 23 of 0xAARRGGBB, and the alpha byte is never written.
            row[x * 3] = static_cast<png_byte>(source[x] >> 16);
            row[x * 3 + 1] = static_cast<png_byte>(source[x] >> 8);
            row[x * 3 + 2] = static_cast<png_byte>(source[x]);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // The flush shows whether the buffered bytes reached the file. fclose runs afterwards through
    // the unique_ptr.
    return std::fflush(file.get()) == 0;
}

}  // namespace platform
