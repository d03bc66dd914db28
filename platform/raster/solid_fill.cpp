/*
 * Fills a rectangle with one precomputed pixel value, row by row, after clipping it to the target
 * bitmap; a context with no target, or a rectangle with nothing left after clipping, draws
 * nothing.
 */
#include "platform/raster/solid_fill.h"

#include <algorithm>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/pixel_math.h"

namespace platform {

void fillSolid(DeviceContext& context, int x, int y, int width, int height, ColourValue colour) {
    Bitmap* target = context.target();
    if (target == nullptr) {
        return;
    }
    const Span columns = clipSpan(x, width, target->width());
    const Span rows = clipSpan(y, height, target->height());
    if (columns.empty() || rows.empty()) {
        return;
    }
    const Pixel pixel = solidPixel(*target, colour);
    for (int row = rows.first; row < rows.last; ++row) {
        std::fill(target->row(row) + columns.first, target->row(row) + columns.last, pixel);
    }
}

}  // namespace platform
