#pragma once

#include <cstdint>

#include "platform/raster/device_context.h"

namespace platform {

struct BlendFunction {
    std::uint8_t constantOpacity = 255;
    // Use the source's own (premultiplied) alpha as well; without it every
    // source pixel counts as opaque.
    bool perPixelAlpha = false;
};

// Source-over of the source rectangle onto the destination rectangle
// (stretched with the destination's stretch mode when the sizes differ).
// Each channel c, alpha included, becomes
//   s' = s * opacity / 255,  c = s' + d * (255 - alpha of s') / 255,
// where every "x * a / 255" is the exactly rounded
//   t = x * a + 128, (t + (t >> 8)) >> 8,
// the same rounding everything else here blends with. An opaque
// destination stays opaque. A monochrome destination is left alone.
// Clipped like stretchBlt.
void alphaBlend(DeviceContext& destination, int x, int y, int width, int height,
                const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, BlendFunction function);

}  // namespace platform
