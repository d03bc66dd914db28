#pragma once

#include <cstdint>

#include "platform/raster/device_context.h"

namespace platform {

// A corner of a gradient rectangle with 16-bit colour channels (the 8-bit
// value shifted left by 8); alpha is ignored, gradients are opaque.
struct GradientVertex {
    int x = 0;
    int y = 0;
    std::uint16_t red = 0;
    std::uint16_t green = 0;
    std::uint16_t blue = 0;
    std::uint16_t alpha = 0;
};

enum class GradientDirection { Horizontal, Vertical };

// Fills the rectangle spanned by the two vertices (right and bottom edges
// outside) with a linear gradient from the first vertex's colour to the
// second's, top to bottom (vertical) or left to right (horizontal). Each
// channel is taken as its top 8 bits; row (or column) i of n gets
//   (first * (n - 1 - i) + second * i + (n - 1) / 2) / (n - 1),
// so the first and last rows are exactly the two colours and the rows
// between are linear, rounded to nearest. One row gets the first colour.
// Positions count from the rectangle, so clipping does not move the ramp.
void gradientFill(DeviceContext& context, const GradientVertex& first, const GradientVertex& second,
                  GradientDirection direction);

}  // namespace platform
