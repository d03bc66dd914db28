#include "platform/raster/pixman_image.h"

namespace platform {

PixmanImage wrapBitmap(const Bitmap& bitmap, Span columns, Span rows, pixman_format_code_t format) {
    auto* first = const_cast<Pixel*>(bitmap.row(rows.first)) + columns.first;
    return PixmanImage(pixman_image_create_bits(format, columns.last - columns.first,
                                                rows.last - rows.first, first,
                                                bitmap.width() * static_cast<int>(sizeof(Pixel))));
}

PixmanImage solidOpacity(int opacity) {
    const auto level = static_cast<std::uint16_t>(opacity * 257);
    const pixman_color_t colour{level, level, level, level};
    return PixmanImage(pixman_image_create_solid_fill(&colour));
}

bool compositeScaled(pixman_op_t operation, pixman_image_t* source, int sourceOriginX,
                     int sourceOriginY, pixman_image_t* mask, Bitmap& destination,
                     const ScaledPlacement& placement, pixman_filter_t filter) {
    const AxisMapping& columns = *placement.columns;
    const AxisMapping& rows = *placement.rows;
    const Span allColumns{0, destination.width()};
    const Span allRows{0, destination.height()};
    const PixmanImage target = wrapBitmap(destination, allColumns, allRows, PIXMAN_a8r8g8b8);
    if (placement.clipColumns != nullptr && placement.clipRows != nullptr) {
        // A clip on the destination leaves the transform as it is, so every
        // pixel inside gets the sample the whole placement gives it.
        const Span& clipColumns = *placement.clipColumns;
        const Span& clipRows = *placement.clipRows;
        pixman_region32_t clip;
        pixman_region32_init_rect(&clip, clipColumns.first, clipRows.first,
                                  static_cast<unsigned>(clipColumns.last - clipColumns.first),
                                  static_cast<unsigned>(clipRows.last - clipRows.first));
        pixman_image_set_clip_region32(target.get(), &clip);
        pixman_region32_fini(&clip);
    }
    int sourceLeft = columns.destinationStart - placement.x;
    int sourceTop = rows.destinationStart - placement.y;
    if (placement.width == placement.sourceWidth && placement.height == placement.sourceHeight) {
        // One to one: a plain offset keeps pixman on its fastest paths, and
        // the mappings guarantee that every read lies inside the image.
        sourceLeft += placement.sourceX - sourceOriginX;
        sourceTop += placement.sourceY - sourceOriginY;
    } else {
        // Destination pixel i of the rectangle samples the source at
        // (i + 0.5) * scale, measured from the source rectangle's left edge.
        // Counted from the first pixel written (i0), that is
        // (k + 0.5) * scale + i0 * scale + sourceX - sourceOriginX, whose
        // offset lies inside the image whatever the rectangles were.
        const double scaleX = static_cast<double>(placement.sourceWidth) / placement.width;
        const double scaleY = static_cast<double>(placement.sourceHeight) / placement.height;
        const double offsetX = sourceLeft * scaleX + (placement.sourceX - sourceOriginX);
        const double offsetY = sourceTop * scaleY + (placement.sourceY - sourceOriginY);
        constexpr double kFixedLimit = 32000.0;
        if (scaleX > kFixedLimit || scaleY > kFixedLimit || offsetX > kFixedLimit ||
            offsetY > kFixedLimit || offsetX < -kFixedLimit || offsetY < -kFixedLimit) {
            return false;
        }
        pixman_transform_t transform;
        pixman_transform_init_identity(&transform);
        transform.matrix[0][0] = pixman_double_to_fixed(scaleX);
        transform.matrix[0][2] = pixman_double_to_fixed(offsetX);
        transform.matrix[1][1] = pixman_double_to_fixed(scaleY);
        transform.matrix[1][2] = pixman_double_to_fixed(offsetY);
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, filter, nullptr, 0);
        pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        sourceLeft = 0;
        sourceTop = 0;
    }
    pixman_image_composite32(operation, source, mask, target.get(), sourceLeft, sourceTop, 0, 0,
                             columns.destinationStart, rows.destinationStart, columns.count(),
                             rows.count());
    return true;
}

}  // namespace platform
