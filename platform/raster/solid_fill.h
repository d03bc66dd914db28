#pragma once

#include "platform/raster/colour_value.h"
#include "platform/raster/device_context.h"

namespace platform {

// Sets every pixel of the rectangle (clipped to the bitmap) to the colour,
// opaque; in a monochrome mask the colour becomes black or white.
void fillSolid(DeviceContext& context, int x, int y, int width, int height, ColourValue colour);

}  // namespace platform
