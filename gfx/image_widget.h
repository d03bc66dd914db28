#pragma once

#include "gfx/colour.h"
#include "gfx/widget.h"
#include "platform/resources/module.h"

namespace gfx {

// Draws a bitmap resource of a module (or a blank bitmap of the size given
// to prepare) at its scale. 32-bit bitmaps carry premultiplied opacity and
// are blended with the widget's opacity on top; other depths are copied,
// leaving out colourKey when transparent is set.
class ImageWidget : public Widget {
public:
    ~ImageWidget() override;

    // 0 drawn, 1 when the bitmap cannot be had. The update rectangle is not
    // consulted: owners decide what to draw.
    int draw(DrawContext& target, const Rect& update) override;
    // Loads the bitmap into the cache unless it already holds one, and then
    // sets width and height to the bitmap's size. 0 ready, 1 failure.
    int prepare(const DrawContext& reference, int width, int height) override;

    const platform::Module* module = nullptr;  // not owned
    int resourceId = 0;                        // 0: a blank bitmap
    int bitsPerPixel = 0;                      // of the loaded bitmap
    Colour colourKey{0, 0, 0, 255};
    bool transparent = false;
    // Top-left corner of the part drawn, e.g. a cell of a sprite strip.
    // Blended 32-bit bitmaps always start at the corner of what is visible.
    int sourceX = 0;
    int sourceY = 0;
};

}  // namespace gfx
