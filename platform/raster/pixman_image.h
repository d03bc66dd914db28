#pragma once

#include <pixman.h>

#include <memory>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/bitmap.h"

namespace platform {

struct PixmanImageRelease {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, PixmanImageRelease>;

// A pixman image over the pixels of a part of a bitmap (no copy). The
// format says how pixman reads them: PIXMAN_a8r8g8b8 takes the alpha byte,
// PIXMAN_x8r8g8b8 treats every pixel as opaque. Pixman only reads a source
// image, so a const bitmap may be wrapped as one.
PixmanImage wrapBitmap(const Bitmap& bitmap, Span columns, Span rows, pixman_format_code_t format);

// A solid image of the given opacity (0..255), used as a mask.
PixmanImage solidOpacity(int opacity);

// Where a scaled source rectangle lands: the destination rectangle as given
// (before clipping), the source rectangle as given, and the mappings that
// say which destination pixels are written.
struct ScaledPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int sourceX = 0;
    int sourceY = 0;
    int sourceWidth = 0;
    int sourceHeight = 0;
    const AxisMapping* columns = nullptr;
    const AxisMapping* rows = nullptr;
    // When set, only the mapped pixels inside these columns and rows are
    // written, each with the value the whole placement gives it.
    const Span* clipColumns = nullptr;
    const Span* clipRows = nullptr;
};

// Composites source (an image over the clipped source rectangle, whose top
// left is sourceOrigin) onto the destination bitmap at the mapped pixels,
// scaling with the given filter and sampling at pixel centres. Samples are
// clamped to the edges of the source image, so none is read outside it.
// False (and nothing drawn) when the scale is beyond pixman's fixed-point
// range; callers then draw with their own nearest loop.
[[nodiscard]] bool compositeScaled(pixman_op_t operation, pixman_image_t* source, int sourceOriginX,
                                   int sourceOriginY, pixman_image_t* mask, Bitmap& destination,
                                   const ScaledPlacement& placement, pixman_filter_t filter);

}  // namespace platform
