/*
 * Converts pixels between straight and premultiplied alpha, rounding to nearest, and checks image
 * sides against a pixel limit. The PNG decoder uses the limit and premultiplied, and the encoder
 * uses unpremultiplied.
 */
#include <algorithm>

#include "platform/image/image_decoders.h"

namespace platform::image_decoders {

namespace {

// This rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
std::uint32_t scaleByAlpha(std::uint32_t channel, std::uint32_t alpha) {
    return (channel * alpha + 127) / 255;
}

// unpremultiplied filters out alpha 0 before calling this. A channel above its alpha would pass
// 255, so the result is capped: 200 at alpha 100 gives 510, kept at 255.
std::uint32_t unscaleByAlpha(std::uint32_t channel, std::uint32_t alpha) {
    return std::min<std::uint32_t>(255, (channel * 255 + alpha / 2) / alpha);
}

}  // namespace

// A negative limit clamps to 0, so nothing fits. Sides above 0x7FFFFFFF are refused before the
// multiply, and two smaller sides multiply to below 2^62, so the product never overflows.
bool fitsPixelLimit(std::uint64_t width, std::uint64_t height, std::int64_t maximumPixels) {
    const auto limit = static_cast<std::uint64_t>(
        std::clamp<std::int64_t>(maximumPixels, 0, Bitmap::kMaximumPixels));
    return width > 0 && height > 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF &&
           width * height <= limit;
}

Pixel premultiplied(Pixel straight) {
    const std::uint32_t alpha = straight >> 24;
    // Scaling by 255 gives every channel back unchanged, so opaque pixels are returned as they
    // are.
    if (alpha == 255) {
        return straight;
    }
    return (alpha << 24) | (scaleByAlpha((straight >> 16) & 0xFF, alpha) << 16) |
           (scaleByAlpha((straight >> 8) & 0xFF, alpha) << 8) |
           scaleByAlpha(straight & 0xFF, alpha);
}

Pixel unpremultiplied(Pixel pixel) {
    const std::uint32_t alpha = pixel >> 24;
    // Alpha 0 would divide by zero, so a fully transparent pixel becomes all zero.
    if (alpha == 255 || alpha == 0) {
        return alpha == 0 ? 0 : pixel;
    }
    return (alpha << 24) | (unscaleByAlpha((pixel >> 16) & 0xFF, alpha) << 16) |
           (unscaleByAlpha((pixel >> 8) & 0xFF, alpha) << 8) | unscaleByAlpha(pixel & 0xFF, alpha);
}

}  // namespace platform::image_decoders
