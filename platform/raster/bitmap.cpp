/*
 * Makes bitmaps. createUnfilled checks the sides, the depth and the area and allocates the pixel
 * store. create fills the pixels with each depth's starting value. Every failure, running out of
 * memory included, comes back as null instead of an exception.
 */
#include "platform/raster/bitmap.h"

#include <algorithm>
#include <new>

namespace platform {

namespace {

bool isSupportedDepth(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 1:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::unique_ptr<Bitmap> Bitmap::create(int width, int height, int bitsPerPixel) {
    auto bitmap = createUnfilled(width, height, bitsPerPixel);
    if (bitmap) {
        // At depth 32 the fill is 0, which is fully transparent. Other depths get opaque black,
        // which is also kMonochromeBlack for masks.
        std::ranges::fill(bitmap->pixels_, bitsPerPixel == 32 ? 0u : 0xFF000000u);
    }
    return bitmap;
}

std::unique_ptr<Bitmap> Bitmap::createUnfilled(int width, int height, int bitsPerPixel) {
    if (width <= 0 || height <= 0 || !isSupportedDepth(bitsPerPixel)) {
        return nullptr;
    }
    // The product is taken in 64 bits, so two large ints cannot overflow before the limit check.
    const std::int64_t area = static_cast<std::int64_t>(width) * height;
    if (area > kMaximumPixels) {
        return nullptr;
    }
    // A failed allocation is caught, so callers only ever see null.
    try {
        PixelStore pixels(static_cast<std::size_t>(area));
        return std::unique_ptr<Bitmap>(new Bitmap(width, height, bitsPerPixel, std::move(pixels)));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

Bitmap::Bitmap(int width, int height, int bitsPerPixel, PixelStore pixels)
    : width_(width), height_(height), bitsPerPixel_(bitsPerPixel), pixels_(std::move(pixels)) {}

}  // namespace platform
