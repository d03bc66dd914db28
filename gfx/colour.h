#pragma once

#include <array>
#include <cstdint>

#include "platform/raster/colour_value.h"

namespace gfx {

// Red, green, blue and a fourth byte that only blendRect reads, as an
// opacity in percent (0..100); colours kept in tables carry 255 there.
struct Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    friend bool operator==(const Colour&, const Colour&) = default;
};

// The platform form: red + green * 256 + blue * 65536.
constexpr platform::ColourValue toColourValue(Colour colour) {
    return platform::colourValue(colour.red, colour.green, colour.blue);
}

// The program-wide colours that screens and widgets refer to by index.
inline constexpr std::array<Colour, 8> Palette = {{
    {255, 255, 255, 255},  // 0 white
    {255, 146, 0, 255},    // 1 orange
    {255, 219, 255, 255},  // 2 pale pink
    {206, 255, 156, 255},  // 3 pale green
    {206, 255, 156, 255},  // 4 pale green, second copy
    {198, 142, 239, 255},  // 5 lavender
    {165, 0, 255, 255},    // 6 purple
    {102, 149, 56, 255},   // 7 dark green
}};

}  // namespace gfx
