#pragma once

#include <optional>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/bitmap.h"

namespace platform {

// Both axes of a copy from a source rectangle onto a destination rectangle.
struct RectangleMapping {
    AxisMapping columns;
    AxisMapping rows;
};

// Nothing when either bitmap is missing or when no destination pixel reads a
// source pixel, so callers have at least one pixel to draw when they get one.
[[nodiscard]] std::optional<RectangleMapping> mapRectangle(const Bitmap* target, int x, int y,
                                                           int width, int height,
                                                           const Bitmap* source, int sourceX,
                                                           int sourceY, int sourceWidth,
                                                           int sourceHeight);

}  // namespace platform
