/*
 * Blends a source rectangle onto a destination with source-over. mapRectangle gives the per-axis
 * mappings, the clipped source is wrapped as a pixman image, and compositeScaled composites it
 * with OVER, using a solid mask when the opacity is constant. When the source bitmap is the
 * destination, pixman reads a packed copy of the clipped source, so its writes cannot feed later
 * reads. If compositeScaled reports failure, blendNearest repeats the blend pixel by pixel from
 * such a copy, using the same mappings with blendOver and scalePixel.
 */
#include "platform/raster/alpha_blend.h"

#include <optional>
#include <vector>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/pixel_math.h"
#include "platform/raster/pixman_image.h"
#include "platform/raster/rectangle_mapping.h"

namespace platform {

namespace {

std::vector<Pixel> copyRegion(const Bitmap& bitmap, Span columns, Span rows) {
    const int width = columns.last - columns.first;
    std::vector<Pixel> copy(static_cast<std::size_t>(width) * (rows.last - rows.first));
    for (int row = rows.first; row < rows.last; ++row) {
        const Pixel* from = bitmap.row(row) + columns.first;
        std::copy(from, from + width,
                  copy.begin() + static_cast<std::ptrdiff_t>(row - rows.first) * width);
    }
    return copy;
}

// The same blend without pixman, for scales beyond its fixed-point range.
void blendNearest(Bitmap& target, const std::vector<Pixel>& sourcePixels, int sourceStride,
                  Span sourceColumns, Span sourceRows, const AxisMapping& columns,
                  const AxisMapping& rows, BlendFunction function, bool useAlpha) {
    for (int r = 0; r < rows.count(); ++r) {
        const Pixel* from =
            sourcePixels.data() +
            static_cast<std::ptrdiff_t>(rows.source[r] - sourceRows.first) * sourceStride;
        Pixel* to = target.row(rows.destinationStart + r) + columns.destinationStart;
        for (int c = 0; c < columns.count(); ++c) {
            // Mapped coordinates are in source-bitmap terms, so the span's first row and column
            // are subtracted to index the copy.
            Pixel pixel = from[columns.source[c] - sourceColumns.first];
            if (!useAlpha) {
                // This matches pixman's x8r8g8b8, which reads every source pixel as opaque.
                pixel |= 0xFF000000u;
            }
            to[c] = blendOver(to[c], scalePixel(pixel, function.constantOpacity));
        }
    }
}

}  // namespace

void alphaBlend(DeviceContext& destination, int x, int y, int width, int height,
                const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, BlendFunction function) {
    Bitmap* target = destination.target();
    const Bitmap* sourceBitmap = source.target();
    const std::optional<RectangleMapping> mapping = mapRectangle(
        target, x, y, width, height, sourceBitmap, sourceX, sourceY, sourceWidth, sourceHeight);
    // Nothing is drawn with no mapping, a monochrome target or zero opacity, so return before any
    // copy is made.
    if (!mapping || target->isMonochrome() || function.constantOpacity == 0) {
        return;
    }
    const auto& [columns, rows] = *mapping;
    const Span sourceColumns = clipSpan(sourceX, sourceWidth, sourceBitmap->width());
    const Span sourceRows = clipSpan(sourceY, sourceHeight, sourceBitmap->height());
    // Source alpha counts only when it is asked for and the source is depth 32. Otherwise the
    // source is read as opaque.
    const pixman_format_code_t format =
        function.perPixelAlpha && sourceBitmap->hasAlpha() ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
    // A source that is also the destination is read from a copy.
    std::vector<Pixel> copy;
    PixmanImage sourceImage;
    // Pixman must not read pixels that this same composite is writing.
    if (target == sourceBitmap) {
        const int copyWidth = sourceColumns.last - sourceColumns.first;
        copy = copyRegion(*sourceBitmap, sourceColumns, sourceRows);
        sourceImage.reset(pixman_image_create_bits(format, copyWidth,
                                                   sourceRows.last - sourceRows.first, copy.data(),
                                                   copyWidth * static_cast<int>(sizeof(Pixel))));
    } else {
        sourceImage = wrapBitmap(*sourceBitmap, sourceColumns, sourceRows, format);
    }
    // Full opacity needs no mask, and an empty PixmanImage stands for none.
    const PixmanImage mask =
        function.constantOpacity == 255 ? PixmanImage() : solidOpacity(function.constantOpacity);
    const bool stretched = width != sourceWidth || height != sourceHeight;
    // Bilinear filtering applies only to a real stretch. With equal sizes, nearest sampling copies
    // pixel for pixel.
    const pixman_filter_t filter = stretched && destination.stretchMode() == StretchMode::Bilinear
                                       ? PIXMAN_FILTER_BILINEAR
                                       : PIXMAN_FILTER_NEAREST;
    const ScaledPlacement placement{x,       y,           width,        height,   sourceX,
                                    sourceY, sourceWidth, sourceHeight, &columns, &rows};
    // compositeScaled returns false when it cannot do the blend, and then the per-pixel path below
    // does it instead.
    if (compositeScaled(PIXMAN_OP_OVER, sourceImage.get(), sourceColumns.first, sourceRows.first,
                        mask.get(), *target, placement, filter)) {
        return;
    }
    // A copy made for a self-blend is reused. Otherwise the source region is copied now.
    if (copy.empty()) {
        copy = copyRegion(*sourceBitmap, sourceColumns, sourceRows);
    }
    // The alpha flag follows the pixman format chosen above, so both paths treat source alpha
    // alike.
    blendNearest(*target, copy, sourceColumns.last - sourceColumns.first, sourceColumns, sourceRows,
                 columns, rows, function, format == PIXMAN_a8r8g8b8);
}

}  // namespace platform
