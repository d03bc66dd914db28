#pragma once

#include "platform/raster/bitmap.h"
#include "platform/raster/device_context.h"

namespace platform {

constexpr Pixel kColourBits = 0x00FFFFFFu;
constexpr Pixel kAlphaBits = 0xFF000000u;

// What a source pixel becomes before it meets the destination: the
// conversions between monochrome and colour that every copy makes.
class SourceConversion {
public:
    SourceConversion(const DeviceContext& destination, const Bitmap& target,
                     const DeviceContext& source, const Bitmap& sourceBitmap)
        : fromMonochrome_(sourceBitmap.isMonochrome() && !target.isMonochrome()),
          toMonochrome_(!sourceBitmap.isMonochrome() && target.isMonochrome()),
          // Opaque sources already carry alpha 0xFF, so only a source with
          // alpha of its own needs it forced for an opaque destination.
          keepAlpha_(target.hasAlpha() || !sourceBitmap.hasAlpha()),
          black_(opaquePixel(destination.textColour())),
          white_(opaquePixel(destination.backgroundColour())),
          sourceBackground_(opaquePixel(source.backgroundColour()) & kColourBits) {}

    bool changesNothing() const { return !fromMonochrome_ && !toMonochrome_ && keepAlpha_; }

    Pixel operator()(Pixel pixel) const {
        if (fromMonochrome_) {
            return (pixel & kColourBits) == 0 ? black_ : white_;
        }
        if (toMonochrome_) {
            return (pixel & kColourBits) == sourceBackground_ ? Bitmap::kMonochromeWhite
                                                              : Bitmap::kMonochromeBlack;
        }
        return keepAlpha_ ? pixel : pixel | kAlphaBits;
    }

private:
    bool fromMonochrome_;
    bool toMonochrome_;
    bool keepAlpha_;
    Pixel black_;
    Pixel white_;
    Pixel sourceBackground_;
};

}  // namespace platform
