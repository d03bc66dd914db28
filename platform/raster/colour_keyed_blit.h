#pragma once

#include "platform/raster/colour_value.h"
#include "platform/raster/device_context.h"

namespace platform {

// Copies (stretching when the sizes differ) the source rectangle onto the
// destination rectangle, leaving out every source pixel whose colour is the
// key. The key is tested on the source pixels before any filtering: with
// the bilinear stretch mode key pixels count as fully transparent, so the
// key colour never bleeds into its neighbours and the edges of what is
// drawn are blended with the destination. With nearest the result is exact:
// each destination pixel is either the source pixel under its centre or
// left alone. Clipped like stretchBlt.
void transparentBlt(DeviceContext& destination, int x, int y, int width, int height,
                    const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, ColourValue key);

}  // namespace platform
