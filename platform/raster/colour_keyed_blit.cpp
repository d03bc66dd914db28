/*
 * Draws a stretched or unstretched copy of a source rectangle while skipping source pixels whose
 * colour bits equal a key colour. transparentBlt maps the destination rectangle onto source
 * columns and rows through mapRectangle and draws nothing when that mapping is empty. A stretched
 * copy in bilinear mode between two colour bitmaps goes through keyedBilinear, which turns key
 * pixels transparent and blends the result with pixman. If that compositing reports failure, or
 * any other case applies, keyedNearest takes the mapped source pixel for each destination pixel
 * and converts it for the destination.
 */
#include "platform/raster/colour_keyed_blit.h"

#include <optional>
#include <vector>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/pixman_image.h"
#include "platform/raster/rectangle_mapping.h"
#include "platform/raster/source_conversion.h"

namespace platform {

namespace {

void keyedNearest(Bitmap& target, const Bitmap& sourceBitmap, const AxisMapping& columns,
                  const AxisMapping& rows, const SourceConversion& convert, Pixel key) {
    // Rows are read before any is written, so a source that is also the
    // destination is read unchanged.
    std::vector<Pixel> line(static_cast<std::size_t>(columns.count()));
    // This stays empty unless source and destination are one bitmap. In that case each finished
    // row waits here, because writing it at once could overwrite source rows that later
    // destination rows still map to.
    std::vector<std::vector<Pixel>> output;
    const bool sameBitmap = &target == &sourceBitmap;
    for (int r = 0; r < rows.count(); ++r) {
        const Pixel* from = sourceBitmap.row(rows.source[r]);
        Pixel* to = target.row(rows.destinationStart + r) + columns.destinationStart;
        for (int c = 0; c < columns.count(); ++c) {
            const Pixel pixel = from[columns.source[c]];
            // A key pixel takes the value the destination already holds, so writing the whole line
            // back leaves that pixel unchanged.
            line[c] = (pixel & kColourBits) == key ? to[c] : convert(pixel);
        }
        if (sameBitmap) {
            output.push_back(line);
        } else {
            std::copy(line.begin(), line.end(), to);
        }
    }
    for (std::size_t r = 0; r < output.size(); ++r) {
        std::copy(
            output[r].begin(), output[r].end(),
            target.row(rows.destinationStart + static_cast<int>(r)) + columns.destinationStart);
    }
}

bool keyedBilinear(Bitmap& target, const Bitmap& sourceBitmap, const ScaledPlacement& placement,
                   Pixel key) {
    // Only the part of the source rectangle inside the source bitmap is copied into the keyed
    // buffer, so the buffer is width by height of that clipped part.
    const Span columns = clipSpan(placement.sourceX, placement.sourceWidth, sourceBitmap.width());
    const Span rows = clipSpan(placement.sourceY, placement.sourceHeight, sourceBitmap.height());
    const int width = columns.last - columns.first;
    const int height = rows.last - rows.first;
    // The source as premultiplied pixels: opaque, or fully transparent where
    // it has the key colour.
    std::vector<Pixel> keyed(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const Pixel* from = sourceBitmap.row(rows.first + y) + columns.first;
        Pixel* to = keyed.data() + static_cast<std::ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // Zero in every channel is fully transparent when premultiplied. Other pixels are
            // forced opaque, so their premultiplied form is their own colour.
            to[x] = (from[x] & kColourBits) == key ? 0u : from[x] | kAlphaBits;
        }
    }
    // The pixman image uses the keyed buffer's memory with a stride of width times four bytes, so
    // that buffer must outlive the image.
    const PixmanImage source(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, keyed.data(),
                                                      width * static_cast<int>(sizeof(Pixel))));
    // OVER blends the filtered pixels into the destination, and the clipped origin tells
    // compositeScaled where the buffer sits in source coordinates. A false result sends the caller
    // to the nearest path.
    return compositeScaled(PIXMAN_OP_OVER, source.get(), columns.first, rows.first, nullptr, target,
                           placement, PIXMAN_FILTER_BILINEAR);
}

}  // namespace

void transparentBlt(DeviceContext& destination, int x, int y, int width, int height,
                    const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, ColourValue key) {
    Bitmap* target = destination.target();
    const Bitmap* sourceBitmap = source.target();
    const std::optional<RectangleMapping> mapping = mapRectangle(
        target, x, y, width, height, sourceBitmap, sourceX, sourceY, sourceWidth, sourceHeight);
    if (!mapping) {
        return;
    }
    const auto& [columns, rows] = *mapping;
    // The key keeps only its colour bits, matching how each source pixel is masked before it is
    // compared.
    const Pixel keyPixel = opaquePixel(key) & kColourBits;
    const bool stretched = width != sourceWidth || height != sourceHeight;
    if (stretched && destination.stretchMode() == StretchMode::Bilinear &&
        !target->isMonochrome() && !sourceBitmap->isMonochrome()) {
        const ScaledPlacement placement{x,       y,           width,        height,   sourceX,
                                        sourceY, sourceWidth, sourceHeight, &columns, &rows};
        // On failure this falls through, so the copy is still drawn by nearest sampling.
        if (keyedBilinear(*target, *sourceBitmap, placement, keyPixel)) {
            return;
        }
    }
    const SourceConversion convert(destination, *target, source, *sourceBitmap);
    keyedNearest(*target, *sourceBitmap, columns, rows, convert, keyPixel);
}

}  // namespace platform
