#pragma once

#include "platform/raster/device_context.h"

namespace platform {

// A rectangle with rounded corners covering the pixels from (left, top) up
// to but not including (right, bottom): outlined with the context's pen and
// filled with its brush (a hollow brush leaves the inside alone). Each
// corner is a quarter of an ellipse cornerWidth wide and cornerHeight high
// (at most the rectangle's own size; 0 gives square corners). A pixel
// belongs to the shape when its centre does; the outline is the part of the
// shape outside the same shape inset by the pen width (at least 1).
void roundRect(DeviceContext& context, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight);

}  // namespace platform
