#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/raster/device_context.h"

namespace platform::testing {

// A memory context with its own bitmap selected, for drawing tests.
struct Canvas {
    std::unique_ptr<Bitmap> bitmap;
    std::unique_ptr<DeviceContext> context;

    Canvas(int width, int height, int bitsPerPixel = 24, Pixel fill = 0xFF000000u)
        : bitmap(Bitmap::create(width, height, bitsPerPixel)),
          context(DeviceContext::createMemory(nullptr)) {
        context->selectBitmap(bitmap.get());
        for (Pixel& pixel : bitmap->pixels()) {
            pixel = fill;
        }
    }

    Pixel at(int x, int y) const { return bitmap->pixel(x, y); }
    void set(int x, int y, Pixel pixel) { bitmap->row(y)[x] = pixel; }
    DeviceContext& dc() { return *context; }
};

// The bitmap as rows of characters, one per pixel: the character given for
// each listed pixel value, '?' for any other. Makes shapes readable in tests.
inline std::vector<std::string> picture(const Bitmap& bitmap,
                                        const std::vector<std::pair<Pixel, char>>& legend) {
    std::vector<std::string> rows;
    for (int y = 0; y < bitmap.height(); ++y) {
        std::string row;
        for (int x = 0; x < bitmap.width(); ++x) {
            char symbol = '?';
            for (const auto& [value, character] : legend) {
                if (bitmap.pixel(x, y) == value) {
                    symbol = character;
                }
            }
            row += symbol;
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace platform::testing
