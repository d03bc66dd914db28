/*
 * Holds a font description and builds the platform typeface from it on demand. Both size setters
 * drop the current typeface, so the next getHandle rebuilds it from the new height and whatever
 * bold and antialiased hold at that moment.
 */
#include "gfx/font.h"

#include "platform/shell/device.h"
#include "platform/text/default_typeface.h"
#include "platform/window/screen_metrics.h"

namespace gfx {

Font::Font() {
    useSystemSize();
}

Font::~Font() = default;

int Font::useSystemSize() {
    return setPixelHeight(platform::userInterfaceTextHeight());
}

int Font::setPixelHeight(int pixels) {
    handle_.reset();
    pixelHeight_ = pixels;
    return 0;
}

int Font::setPointSize(int points) {
    handle_.reset();
    // A 64-bit multiply and a division rounded to nearest (halves away from zero).
    const long long product = static_cast<long long>(points) * platform::verticalDpi();
    const long long half = product >= 0 ? 36 : -36;
    // E.g. 11 points at 96 dpi: 1056 + 36 = 1092, and 1092 / 72 = 15 pixels (the exact value is
    // 14.67).
    pixelHeight_ = static_cast<int>((product + half) / 72);
    return 0;
}

platform::Typeface* Font::getHandle() {
    if (!handle_) {
        handle_ = platform::Typeface::create({pixelHeight_, bold ? 700 : 400, antialiased,
                                              platform::isSmartphone() ? u"Segoe" : u"Tahoma"});
    }
    return handle_.get();
}

}  // namespace gfx
