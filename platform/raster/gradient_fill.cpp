/*
 * Fills an axis-aligned rectangle with a two-colour linear ramp. gradientFill clips the rectangle
 * to the target and computes one colour per row or per column with colourAt. That colour is turned
 * into a pixel once and written along the whole row or column.
 */
#include "platform/raster/gradient_fill.h"

#include <algorithm>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/pixel_math.h"

namespace platform {

namespace {

// This rounds to nearest. From 0 to 255 over three rows, row 1 gives (0 + 255 + 1) / 2 = 128.
int interpolate(int first, int second, long long index, long long count) {
    if (count <= 1) {
        return first;
    }
    const long long steps = count - 1;
    return static_cast<int>((first * (steps - index) + second * index + steps / 2) / steps);
}

ColourValue colourAt(const GradientVertex& first, const GradientVertex& second, long long index,
                     long long count) {
    // Shifting right by 8 keeps the top byte of each 16-bit channel.
    return colourValue(interpolate(first.red >> 8, second.red >> 8, index, count),
                       interpolate(first.green >> 8, second.green >> 8, index, count),
                       interpolate(first.blue >> 8, second.blue >> 8, index, count));
}

}  // namespace

void gradientFill(DeviceContext& context, const GradientVertex& first, const GradientVertex& second,
                  GradientDirection direction) {
    Bitmap* target = context.target();
    if (target == nullptr) {
        return;
    }
    // Using long long stops the width from overflowing when the corners are at opposite int
    // extremes.
    const long long left = std::min(first.x, second.x);
    const long long top = std::min(first.y, second.y);
    const long long width = std::max(first.x, second.x) - left;
    const long long height = std::max(first.y, second.y) - top;
    const Span columns = clipSpan(left, width, target->width());
    const Span rows = clipSpan(top, height, target->height());
    if (columns.empty() || rows.empty()) {
        return;
    }
    if (direction == GradientDirection::Vertical) {
        for (int row = rows.first; row < rows.last; ++row) {
            // The index counts from the rectangle's top, so clipped rows keep their place in the
            // ramp.
            const Pixel pixel = solidPixel(*target, colourAt(first, second, row - top, height));
            std::fill(target->row(row) + columns.first, target->row(row) + columns.last, pixel);
        }
        return;
    }
    for (int column = columns.first; column < columns.last; ++column) {
        const Pixel pixel = solidPixel(*target, colourAt(first, second, column - left, width));
        for (int row = rows.first; row < rows.last; ++row) {
            target->row(row)[column] = pixel;
        }
    }
}

}  // namespace platform
