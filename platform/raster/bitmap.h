#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/raster/colour_value.h"
#include "platform/raster/unfilled_allocator.h"

namespace platform {

// One pixel as 0xAARRGGBB in a 32-bit word, which is pixman's a8r8g8b8.
// Every bitmap stores its pixels this way, whatever depth it remembers:
// - depth 32: premultiplied alpha, the only depth whose alpha means anything;
// - depth 1: a monochrome mask holding only kMonochromeBlack and kMonochromeWhite;
// - any other depth (8, 16, 24): opaque colour, alpha always 0xFF.
using Pixel = std::uint32_t;

constexpr Pixel opaquePixel(ColourValue colour) {
    return 0xFF000000u | (static_cast<Pixel>(redOf(colour)) << 16) |
           (static_cast<Pixel>(greenOf(colour)) << 8) | static_cast<Pixel>(blueOf(colour));
}
constexpr ColourValue colourOfPixel(Pixel pixel) {
    return colourValue(static_cast<int>((pixel >> 16) & 0xFF),
                       static_cast<int>((pixel >> 8) & 0xFF), static_cast<int>(pixel & 0xFF));
}

class Bitmap {
public:
    static constexpr Pixel kMonochromeBlack = 0xFF000000u;
    static constexpr Pixel kMonochromeWhite = 0xFFFFFFFFu;
    // The largest bitmap the program makes or decodes.
    static constexpr std::int64_t kMaximumPixels = 64LL * 1024 * 1024;
    // The depth the handheld display had; bitmaps made compatible with a
    // window or the screen remember it, so the game treats them as opaque.
    static constexpr int kDisplayDepth = 16;

    // Null when a side is not positive, the area is above kMaximumPixels,
    // the depth is not 1, 8, 16, 24 or 32, or memory runs out. Colour pixels
    // start opaque black (depth 32: fully transparent), masks start black.
    [[nodiscard]] static std::unique_ptr<Bitmap> create(int width, int height, int bitsPerPixel);
    // The same without the fill, for a decoder that writes every pixel
    // before anyone reads one; the pixels' values are unspecified until then.
    [[nodiscard]] static std::unique_ptr<Bitmap> createUnfilled(int width, int height,
                                                                int bitsPerPixel);

    int width() const { return width_; }
    int height() const { return height_; }
    int bitsPerPixel() const { return bitsPerPixel_; }
    bool isMonochrome() const { return bitsPerPixel_ == 1; }
    bool hasAlpha() const { return bitsPerPixel_ == 32; }

    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    const Pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
    std::span<Pixel> pixels() { return pixels_; }
    std::span<const Pixel> pixels() const { return pixels_; }
    Pixel pixel(int x, int y) const { return row(y)[x]; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

private:
    using PixelStore = std::vector<Pixel, UnfilledAllocator<Pixel>>;

    Bitmap(int width, int height, int bitsPerPixel, PixelStore pixels);

    int width_;
    int height_;
    int bitsPerPixel_;
    PixelStore pixels_;
};

}  // namespace platform
