/*
 * Turns a destination rectangle and a source rectangle into one mapping per axis, each worked out
 * on its own against its bitmap's size, and refuses the pair when either bitmap is absent or
 * either axis maps no pixel.
 */
#include "platform/raster/rectangle_mapping.h"

namespace platform {

std::optional<RectangleMapping> mapRectangle(const Bitmap* target, int x, int y, int width,
                                             int height, const Bitmap* source, int sourceX,
                                             int sourceY, int sourceWidth, int sourceHeight) {
    if (target == nullptr || source == nullptr) {
        return std::nullopt;
    }
    RectangleMapping mapping{
        mapAxis(x, width, target->width(), sourceX, sourceWidth, source->width()),
        mapAxis(y, height, target->height(), sourceY, sourceHeight, source->height())};
    if (mapping.columns.empty() || mapping.rows.empty()) {
        return std::nullopt;
    }
    return mapping;
}

}  // namespace platform
