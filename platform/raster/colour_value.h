/*
 * Packs and unpacks the platform colour form, with red in the low byte, green in the next and blue
 * in the third; nothing is ever set in the top byte.
 */
#pragma once

#include <cstdint>

namespace platform {

// The platform form of a colour: red + green * 256 + blue * 65536.
using ColourValue = std::uint32_t;

constexpr ColourValue colourValue(int red, int green, int blue) {
    // Each channel is masked to 8 bits first, so a red of 300 is stored as 44 rather than spilling
    // into green.
    return static_cast<ColourValue>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
}
constexpr int redOf(ColourValue colour) {
    return static_cast<int>(colour & 0xFF);
}
constexpr int greenOf(ColourValue colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
constexpr int blueOf(ColourValue colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

}  // namespace platform
