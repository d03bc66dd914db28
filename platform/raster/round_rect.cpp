/*
 * Rasterises a rounded rectangle by testing each pixel centre inside the clipped bounds against
 * the shape and the same shape inset by the pen width: pixels only in the outer one take the pen,
 * pixels in both take the brush.
 */
#include "platform/raster/round_rect.h"

#include <algorithm>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/pixel_math.h"

namespace platform {

namespace {

// A rectangle with elliptical corners in real coordinates; points on an edge count as inside.
struct RoundedShape {
    double left;
    double top;
    double right;
    double bottom;
    double radiusX;
    double radiusY;

    bool empty() const { return right <= left || bottom <= top; }

    bool contains(double x, double y) const {
        if (x < left || x > right || y < top || y > bottom) {
            return false;
        }
        if (radiusX <= 0 || radiusY <= 0) {
            return true;
        }
        // Clamping the point to the box of corner centres leaves it where it is along the straight
        // sides (u or v becomes 0) and moves it to the nearest corner centre otherwise; with left
        // 0 and radiusX 2, x 0.5 clamps to 2, giving u = -0.75.
        const double centreX = std::clamp(x, left + radiusX, right - radiusX);
        const double centreY = std::clamp(y, top + radiusY, bottom - radiusY);
        const double u = (x - centreX) / radiusX;
        const double v = (y - centreY) / radiusY;
        return u * u + v * v <= 1.0;
    }

    // Radii shrink with the edges and stop at 0, so a pen wider than a corner gives square inner
    // corners.
    RoundedShape inset(double by) const {
        return {left + by,
                top + by,
                right - by,
                bottom - by,
                std::max(0.0, radiusX - by),
                std::max(0.0, radiusY - by)};
    }
};

}  // namespace

void roundRect(DeviceContext& context, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight) {
    Bitmap* target = context.target();
    if (target == nullptr) {
        return;
    }
    // Worked in double so that right - left cannot overflow int.
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(bottom) - top;
    const RoundedShape outer{static_cast<double>(left),
                             static_cast<double>(top),
                             static_cast<double>(right),
                             static_cast<double>(bottom),
                             std::clamp(cornerWidth / 2.0, 0.0, width / 2),
                             std::clamp(cornerHeight / 2.0, 0.0, height / 2)};
    const Span columns = clipSpan(left, static_cast<long long>(right) - left, target->width());
    const Span rows = clipSpan(top, static_cast<long long>(bottom) - top, target->height());
    if (outer.empty() || columns.empty() || rows.empty()) {
        return;
    }
    // With pen width 1 on a rectangle from 0 to 10, the inner shape spans 1 to 9: pixel 0 (centre
    // 0.5) is outline and pixel 1 (centre 1.5) is inside. An empty inner shape makes every pixel
    // of the shape outline.
    const RoundedShape inner = outer.inset(std::max(1, context.pen().width));
    const Pixel penPixel = solidPixel(*target, context.pen().colour);
    const Pixel brushPixel = solidPixel(*target, context.brush().colour);
    const bool fill = !context.brush().hollow;
    for (int y = rows.first; y < rows.last; ++y) {
        Pixel* row = target->row(y);
        const double centreY = y + 0.5;
        for (int x = columns.first; x < columns.last; ++x) {
            const double centreX = x + 0.5;
            if (!outer.contains(centreX, centreY)) {
                continue;
            }
            if (!inner.empty() && inner.contains(centreX, centreY)) {
                if (fill) {
                    row[x] = brushPixel;
                }
            } else {
                row[x] = penPixel;
            }
        }
    }
}

}  // namespace platform
