/*
 * Implements bitBlt, stretchBlt and stretchBltWithin, and all three go through stretchWithin. It
 * maps the destination rectangle to source coordinates with mapRectangle and trims the mappings to
 * the clip spans if any are given. It then either hands a bilinear colour stretch to pixman
 * through stretchBilinear, or walks the mappings in copyMapped, converting each source pixel with
 * SourceConversion and combining it by the raster operation. When source and destination are one
 * bitmap, both paths read from a copy taken before any write, so overlapping rectangles never read
 * pixels already overwritten.
 */
#include "platform/raster/blit.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/raster/axis_mapping.h"
#include "platform/raster/pixman_image.h"
#include "platform/raster/rectangle_mapping.h"
#include "platform/raster/source_conversion.h"

namespace platform {

namespace {

// SourceInvert and SourceAnd keep the destination's kAlphaBits and change only kColourBits, while
// Copy replaces the whole word. Any other value leaves the destination as it was.
Pixel combine(RasterOperation operation, Pixel destination, Pixel source) {
    switch (operation) {
        case RasterOperation::Copy:
            return source;
        case RasterOperation::SourceInvert:
            return (destination & kAlphaBits) | ((destination ^ source) & kColourBits);
        case RasterOperation::SourceAnd:
            return (destination & kAlphaBits) | (destination & source & kColourBits);
    }
    return destination;
}

// A copy of the source rows that the mapping reads, for a source that is
// also the destination; rows are kept at their own index.
std::vector<Pixel> snapshotRows(const Bitmap& bitmap, const AxisMapping& rows) {
    // Either end of the row mapping may be the lower one, so both are compared to find the range
    // to keep.
    const int first = rows.source.front();
    const int last = rows.source.back();
    const int low = first < last ? first : last;
    const int high = first < last ? last : first;
    // Whole rows are kept, so a row lives at (y - low) * width, which is the layout sourceRow
    // reads.
    std::vector<Pixel> copy(static_cast<std::size_t>(high - low + 1) * bitmap.width());
    for (int y = low; y <= high; ++y) {
        const Pixel* row = bitmap.row(y);
        std::copy(row, row + bitmap.width(),
                  copy.begin() + static_cast<std::ptrdiff_t>(y - low) * bitmap.width());
    }
    return copy;
}

void copyMapped(Bitmap& target, const Bitmap& sourceBitmap, const AxisMapping& columns,
                const AxisMapping& rows, const SourceConversion& convert,
                RasterOperation operation) {
    std::vector<Pixel> snapshot;
    int snapshotFirstRow = 0;
    // A self-copy reads a snapshot, because writing a row could change a source row that is still
    // to be read.
    if (&target == &sourceBitmap) {
        snapshot = snapshotRows(sourceBitmap, rows);
        snapshotFirstRow = std::min(rows.source.front(), rows.source.back());
    }
    const auto sourceRow = [&](int y) -> const Pixel* {
        if (snapshot.empty()) {
            return sourceBitmap.row(y);
        }
        // target.width() equals the source's width here, because a snapshot exists only when the
        // two are one bitmap.
        return snapshot.data() + static_cast<std::ptrdiff_t>(y - snapshotFirstRow) * target.width();
    };
    // This is true when the mapped columns run consecutively, for example sources 4 to 9 for six
    // columns. A stretch repeats or skips columns, and a reversed mapping gives a negative
    // difference, so neither passes.
    const bool oneToOne = columns.source.back() - columns.source.front() == columns.count() - 1;
    // Only then can a row be copied as one run, with nothing to convert or combine.
    const bool plainCopy =
        oneToOne && operation == RasterOperation::Copy && convert.changesNothing();
    // Whole rows of two bitmaps of one width, read in order, are one block:
    // a full-window copy is then a single memory move.
    const bool wholeBlock = plainCopy && snapshot.empty() && columns.count() == target.width() &&
                            sourceBitmap.width() == target.width() &&
                            rows.source.back() - rows.source.front() == rows.count() - 1;
    // This needs no snapshot, because a self-copy may overlap and must go row by row from the
    // copy.
    if (wholeBlock) {
        const Pixel* from = sourceBitmap.row(rows.source.front());
        std::copy(from, from + static_cast<std::ptrdiff_t>(rows.count()) * target.width(),
                  target.row(rows.destinationStart));
        return;
    }
    // Each target row takes its mapped source row, read through the snapshot when there is one.
    for (int r = 0; r < rows.count(); ++r) {
        const Pixel* from = sourceRow(rows.source[r]);
        Pixel* to = target.row(rows.destinationStart + r) + columns.destinationStart;
        if (plainCopy) {
            // The columns are consecutive here, so front to back is exactly count pixels.
            std::copy(from + columns.source.front(), from + columns.source.back() + 1, to);
            continue;
        }
        for (int c = 0; c < columns.count(); ++c) {
            // Each source pixel is put into the destination's form before the operation combines
            // it with what is already there.
            to[c] = combine(operation, to[c], convert(from[columns.source[c]]));
        }
    }
}

// This returns compositeScaled's result, so the caller can fall back to copyMapped when it fails.
bool stretchBilinear(Bitmap& target, const Bitmap& sourceBitmap, const ScaledPlacement& placement) {
    // Only the clipped source rectangle is wrapped, and its top-left corner is passed to
    // compositeScaled as the origin.
    const Span columns = clipSpan(placement.sourceX, placement.sourceWidth, sourceBitmap.width());
    const Span rows = clipSpan(placement.sourceY, placement.sourceHeight, sourceBitmap.height());
    // An opaque destination reads the source as opaque, so it stays opaque.
    const pixman_format_code_t format =
        target.hasAlpha() && sourceBitmap.hasAlpha() ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8;
    std::vector<Pixel> copy;
    PixmanImage source;
    // A self-stretch reads a packed copy of that rectangle, since pixman would otherwise read
    // pixels it has already written.
    if (&target == &sourceBitmap) {
        const int width = columns.last - columns.first;
        copy.resize(static_cast<std::size_t>(width) * (rows.last - rows.first));
        for (int y = rows.first; y < rows.last; ++y) {
            const Pixel* row = sourceBitmap.row(y) + columns.first;
            std::copy(row, row + width,
                      copy.begin() + static_cast<std::ptrdiff_t>(y - rows.first) * width);
        }
        source.reset(pixman_image_create_bits(format, width, rows.last - rows.first, copy.data(),
                                              width * static_cast<int>(sizeof(Pixel))));
    } else {
        source = wrapBitmap(sourceBitmap, columns, rows, format);
    }
    // SRC replaces destination pixels with alpha included, just as Copy does.
    return compositeScaled(PIXMAN_OP_SRC, source.get(), columns.first, rows.first, nullptr, target,
                           placement, PIXMAN_FILTER_BILINEAR);
}

}  // namespace

void bitBlt(DeviceContext& destination, int x, int y, int width, int height,
            const DeviceContext& source, int sourceX, int sourceY, RasterOperation operation) {
    // The source size equals the destination size, so stretched is false and the bilinear path is
    // never taken.
    stretchBlt(destination, x, y, width, height, source, sourceX, sourceY, width, height,
               operation);
}

namespace {

// The part of a mapping whose destination coordinates lie in the span.
AxisMapping trimmed(const AxisMapping& mapping, Span span) {
    // Clamping keeps the part inside the mapping. For a mapping starting at 10 with 20 entries and
    // a clip of [5, 15), first is 10 and last is 15, so destinations 10 to 14 are kept with source
    // entries 0 to 4.
    const int first = std::clamp(span.first, mapping.destinationStart, mapping.destinationEnd());
    // last is clamped from first, so the range is never reversed, and a clip outside the mapping
    // leaves it empty.
    const int last = std::clamp(span.last, first, mapping.destinationEnd());
    AxisMapping part;
    part.destinationStart = first;
    part.source.assign(mapping.source.begin() + (first - mapping.destinationStart),
                       mapping.source.begin() + (last - mapping.destinationStart));
    return part;
}

// stretchBlt, writing only inside the clip when there is one.
void stretchWithin(DeviceContext& destination, const Span* clipColumns, const Span* clipRows, int x,
                   int y, int width, int height, const DeviceContext& source, int sourceX,
                   int sourceY, int sourceWidth, int sourceHeight, RasterOperation operation) {
    Bitmap* target = destination.target();
    const Bitmap* sourceBitmap = source.target();
    const std::optional<RectangleMapping> mapping = mapRectangle(
        target, x, y, width, height, sourceBitmap, sourceX, sourceY, sourceWidth, sourceHeight);
    if (!mapping) {
        return;
    }
    // Without a clip the mappings are used as they are, not copied.
    AxisMapping clippedColumns;
    AxisMapping clippedRows;
    // These point at mapRectangle's own mappings unless a clip replaces them with trimmed copies.
    const AxisMapping* columnsWritten = &mapping->columns;
    const AxisMapping* rowsWritten = &mapping->rows;
    if (clipColumns != nullptr) {
        clippedColumns = trimmed(mapping->columns, *clipColumns);
        columnsWritten = &clippedColumns;
    }
    if (clipRows != nullptr) {
        clippedRows = trimmed(mapping->rows, *clipRows);
        rowsWritten = &clippedRows;
    }
    const AxisMapping& columns = *columnsWritten;
    const AxisMapping& rows = *rowsWritten;
    // A clip can remove everything, so return before building the conversion.
    if (columns.empty() || rows.empty()) {
        return;
    }
    const SourceConversion convert(destination, *target, source, *sourceBitmap);
    const bool stretched = width != sourceWidth || height != sourceHeight;
    // Masks and raster operations need exact pixels, so only plain colour copies may be filtered.
    const bool colourCopy = operation == RasterOperation::Copy && !target->isMonochrome() &&
                            !sourceBitmap->isMonochrome();
    if (stretched && colourCopy && destination.stretchMode() == StretchMode::Bilinear) {
        // Pixman places the whole rectangle and clips on the destination,
        // which keeps each sample where the whole stretch puts it.
        const Span keptColumns{columns.destinationStart, columns.destinationEnd()};
        const Span keptRows{rows.destinationStart, rows.destinationEnd()};
        ScaledPlacement placement{x,
                                  y,
                                  width,
                                  height,
                                  sourceX,
                                  sourceY,
                                  sourceWidth,
                                  sourceHeight,
                                  &mapping->columns,
                                  &mapping->rows};
        // The clip goes to pixman as the destination range that the trimmed mappings cover, and
        // only when a clip was given.
        if (clipColumns != nullptr || clipRows != nullptr) {
            placement.clipColumns = &keptColumns;
            placement.clipRows = &keptRows;
        }
        // If pixman cannot do it, the nearest-pixel copy below runs with the trimmed mappings.
        if (stretchBilinear(*target, *sourceBitmap, placement)) {
            return;
        }
    }
    copyMapped(*target, *sourceBitmap, columns, rows, convert, operation);
}

}  // namespace

void stretchBlt(DeviceContext& destination, int x, int y, int width, int height,
                const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, RasterOperation operation) {
    // With null clips, the whole mapping is written.
    stretchWithin(destination, nullptr, nullptr, x, y, width, height, source, sourceX, sourceY,
                  sourceWidth, sourceHeight, operation);
}

void stretchBltWithin(DeviceContext& destination, Span columns, Span rows, int x, int y, int width,
                      int height, const DeviceContext& source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, RasterOperation operation) {
    // The spans live in this frame, and stretchWithin uses them only during the call.
    stretchWithin(destination, &columns, &rows, x, y, width, height, source, sourceX, sourceY,
                  sourceWidth, sourceHeight, operation);
}

}  // namespace platform
