#pragma once

#include <cstdint>

#include "platform/raster/bitmap.h"
#include "platform/raster/colour_value.h"

namespace platform {

// x * a / 255 rounded to nearest, in the exact integer form pixman uses,
// so that blends done by hand and blends done by pixman agree to the bit.
constexpr std::uint32_t multiplyUnit(std::uint32_t x, std::uint32_t a) {
    const std::uint32_t t = x * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Premultiplied source-over of one pixel: source + destination * (255 - source alpha),
// each channel (alpha included) saturated at 255.
constexpr Pixel blendOver(Pixel destination, Pixel source) {
    const std::uint32_t inverse = 255 - (source >> 24);
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t value =
            ((source >> shift) & 0xFF) + multiplyUnit((destination >> shift) & 0xFF, inverse);
        result |= (value > 255 ? 255u : value) << shift;
    }
    return result;
}

// Every channel of the pixel scaled by opacity (0..255): the pixel seen
// through a constant opacity, still premultiplied.
constexpr Pixel scalePixel(Pixel pixel, std::uint32_t opacity) {
    Pixel result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        result |= multiplyUnit((pixel >> shift) & 0xFF, opacity) << shift;
    }
    return result;
}

// A colour drawn into a monochrome mask: white when it is at least as light
// as mid-grey (average of the three channels of 128 or more), black otherwise.
constexpr Pixel monochromeOf(ColourValue colour) {
    return redOf(colour) + greenOf(colour) + blueOf(colour) >= 3 * 128 ? Bitmap::kMonochromeWhite
                                                                       : Bitmap::kMonochromeBlack;
}

// The pixel that a solid colour becomes in the given bitmap.
inline Pixel solidPixel(const Bitmap& bitmap, ColourValue colour) {
    return bitmap.isMonochrome() ? monochromeOf(colour) : opaquePixel(colour);
}

}  // namespace platform
