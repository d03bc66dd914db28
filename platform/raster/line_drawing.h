#pragma once

#include "platform/raster/colour_value.h"
#include "platform/raster/device_context.h"

namespace platform {

// Draws with the context's pen from the current position to (x, y), leaving
// out (x, y) itself, and makes (x, y) the current position. A line of pen
// width 1 sets the pixels of a Bresenham line: along the major axis each
// step i from the start sets the minor coordinate
// start + round(i * minorDistance / majorDistance), halves rounded away from
// the start. A wider pen stamps a disc of that diameter (a square for
// widths up to 3) on every one of those pixels. A pen width below 1 counts
// as 1. Clipped to the bitmap, however far the ends lie outside it.
void lineTo(DeviceContext& context, int x, int y);

// Sets one pixel (opaque; black or white in a mask); outside the bitmap
// nothing happens.
void setPixel(DeviceContext& context, int x, int y, ColourValue colour);

}  // namespace platform
