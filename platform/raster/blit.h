#pragma once

#include "platform/raster/axis_mapping.h"
#include "platform/raster/device_context.h"

namespace platform {

// How a copied source pixel combines with the destination pixel. Only the
// colour bits take part in XOR and AND; the destination keeps its alpha.
enum class RasterOperation {
    Copy,          // the source replaces the destination
    SourceInvert,  // destination XOR source
    SourceAnd,     // destination AND source
};

// Copies a rectangle of the source context's bitmap onto the destination's.
// Between depths the source is converted first:
// - a monochrome source onto a colour destination: black becomes the
//   destination context's text colour, white its background colour;
// - a colour source onto a monochrome destination: pixels equal to the
//   source context's background colour become white, all others black.
// A copy onto a 32-bit bitmap takes the source's alpha too (opaque for any
// other source depth); onto other depths the result stays opaque.
// Source and destination may be the same bitmap, even overlapping.
void bitBlt(DeviceContext& destination, int x, int y, int width, int height,
            const DeviceContext& source, int sourceX, int sourceY, RasterOperation operation);

// The same, stretching the source rectangle onto the destination rectangle
// with the destination context's stretch mode. Nearest takes the source
// pixel under the centre of each destination pixel. Bilinear (used only for
// plain colour copies; anything else falls back to nearest) filters the four
// source pixels around that centre, clamped at the edges of the source
// rectangle so that nothing outside it bleeds in.
void stretchBlt(DeviceContext& destination, int x, int y, int width, int height,
                const DeviceContext& source, int sourceX, int sourceY, int sourceWidth,
                int sourceHeight, RasterOperation operation);

// The same stretch, writing only the destination pixels in the given columns
// and rows: each gets exactly the value the whole stretch gives it, so a part
// of a stretched picture can be drawn again on its own.
void stretchBltWithin(DeviceContext& destination, Span columns, Span rows, int x, int y, int width,
                      int height, const DeviceContext& source, int sourceX, int sourceY,
                      int sourceWidth, int sourceHeight, RasterOperation operation);

}  // namespace platform
