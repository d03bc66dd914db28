#pragma once

#include <memory>

#include "platform/text/typeface.h"

namespace gfx {

// One text style (size, weight, smoothing) with the platform font made
// from it. The platform font is made on the first getHandle and kept until
// the size changes, so a font can be passed to the text primitives on every
// paint without creating anything.
class Font {
public:
    Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    virtual ~Font();

    // The platform's preferred user-interface text size. Returns 0.
    int useSystemSize();
    // Drops the platform font and stores the character height. Returns 0.
    int setPixelHeight(int pixels);
    // points x vertical dpi / 72, rounded to nearest. Returns 0.
    int setPointSize(int points);

    // The platform font, made from the description when there is none yet;
    // null if the platform cannot make it.
    platform::Typeface* getHandle();

    int pixelHeight() const { return pixelHeight_; }

    // Read by getHandle only: set them before the first use, or change the
    // size afterwards so that the platform font is made again.
    bool antialiased = false;
    bool bold = false;

private:
    std::unique_ptr<platform::Typeface> handle_;
    int pixelHeight_ = 0;
};

}  // namespace gfx
