/*
 * Saves a Bitmap as a PNG and loads one back through libpng's simplified API, both taking each
 * pixel as four bytes in BGRA order. readPng returns null when the file cannot be opened or
 * decoded, or the bitmap cannot be created.
 */
#pragma once

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/raster/bitmap.h"

namespace platform::testing {

// Reading and writing reference pictures for the tests: 8-bit RGBA PNGs,
// pixels as stored (the alpha byte written as is).
inline bool writePng(const Bitmap& bitmap, const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(bitmap.width());
    image.height = static_cast<png_uint_32>(bitmap.height());
    image.format = PNG_FORMAT_BGRA;
    // A row stride of 0 makes libpng take rows as packed width times four bytes, so the pixel
    // buffer must carry no padding between rows.
    return png_image_write_to_file(&image, path.c_str(), 0, bitmap.pixels().data(), 0, nullptr) !=
           0;
}

inline std::unique_ptr<Bitmap> readPng(const std::filesystem::path& path, int bitsPerPixel) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, path.c_str()) == 0) {
        return nullptr;
    }
    // Set between begin and finish, so libpng converts whatever the file holds into BGRA.
    image.format = PNG_FORMAT_BGRA;
    auto bitmap =
        Bitmap::create(static_cast<int>(image.width), static_cast<int>(image.height), bitsPerPixel);
    if (!bitmap ||
        png_image_finish_read(&image, nullptr, bitmap->pixels().data(), 0, nullptr) == 0) {
        // Releases the reader that png_image_begin_read_from_file opened, since the read did not
        // reach its end.
        png_image_free(&image);
        return nullptr;
    }
    return bitmap;
}

}  // namespace platform::testing
