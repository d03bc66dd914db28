/*
 * Draws a bitmap kept in the widget's cache and fills the cache lazily through prepare. prepare
 * either adopts an image resource of the module or makes a blank bitmap, then sets the widget's
 * width and height to the bitmap's size. draw takes one of three paths: a screen-clipped alpha
 * blend for 32-bit bitmaps, a colour-keyed copy, or a plain stretched copy. It can free the cache
 * afterwards.
 */
#include "gfx/image_widget.h"

#include <algorithm>
#include <cstdint>

#include "platform/image/image_codec.h"
#include "platform/raster/alpha_blend.h"
#include "platform/raster/blit.h"
#include "platform/raster/colour_keyed_blit.h"
#include "platform/window/screen_metrics.h"

namespace gfx {

ImageWidget::~ImageWidget() {
    module = nullptr;
    resourceId = 0;
    cache.release();
}

int ImageWidget::prepare(const DrawContext& reference, int width, int height) {
    // A cached bitmap is reused as it is, and width and height are left alone, so a smaller part
    // set by the owner stays in effect until the cache is released.
    if (cache.bitmap() != nullptr) {
        return 0;
    }
    if (cache.empty()) {
        if (module != nullptr && resourceId != 0) {
            cache.adopt(reference, platform::loadImageResource(
                                       *module, static_cast<std::uint16_t>(resourceId)));
        } else {
            cache.create(reference, width, height);
        }
    }
    const platform::Bitmap* bitmap = cache.bitmap();
    if (cache.empty() || bitmap == nullptr) {
        return 1;
    }
    bitsPerPixel = bitmap->bitsPerPixel();
    state.width = bitmap->width();
    state.height = bitmap->height();
    return 0;
}

int ImageWidget::draw(DrawContext& target, const Rect&) {
    // The size before prepare: a reload resets width and height to the whole
    // bitmap, but this draw still shows the part its owner asked for.
    const int sourceWidth = state.width;
    const int sourceHeight = state.height;
    // E.g. a width of 40 at scaleX 1.5 covers 60 target pixels; the cast truncates any fraction.
    const int destinationWidth = static_cast<int>(state.width * state.scaleX);
    const int destinationHeight = static_cast<int>(state.height * state.scaleY);

    if (prepare(target, sourceWidth, sourceHeight) != 0) {
        return 1;
    }
    platform::DeviceContext* destination = target.handle();
    const platform::DeviceContext* source = cache.context().handle();
    if (destination != nullptr && destinationWidth > 0 && destinationHeight > 0) {
        if (bitsPerPixel == 32) {
            const platform::ScreenSize screen = platform::screenSize();
            Rect clip;
            if (intersectRects({state.x, state.y, destinationWidth, destinationHeight},
                               {0, 0, screen.width, screen.height}, clip)) {
                // The visible part keeps the scale of the whole image.
                const double dw = destinationWidth;
                const double dh = destinationHeight;
                // Percent to the 0..255 scale after clamping, e.g. opacity 50 gives 127.
                const int opacity = std::clamp(state.opacity, 0, 100) * 255 / 100;
                // E.g. destination 100 wide at x = -20 from a source 50 wide: the clip starts at 0
                // and is 80 wide, so the source part starts at 20 / 100 * 50 = 10 and is 40 wide.
                platform::alphaBlend(
                    *destination, clip.x, clip.y, clip.width, clip.height, *source,
                    static_cast<int>((clip.x - state.x) / dw * sourceWidth),
                    static_cast<int>((clip.y - state.y) / dh * sourceHeight),
                    static_cast<int>(clip.width / dw * sourceWidth),
                    static_cast<int>(clip.height / dh * sourceHeight),
                    platform::BlendFunction{static_cast<std::uint8_t>(opacity), true});
            }
        } else if (transparent) {
            platform::transparentBlt(
                *destination, state.x, state.y, destinationWidth, destinationHeight, *source,
                sourceX, sourceY, sourceWidth, sourceHeight,
                platform::colourValue(colourKey.red, colourKey.green, colourKey.blue));
        } else {
            platform::stretchBlt(*destination, state.x, state.y, destinationWidth,
                                 destinationHeight, *source, sourceX, sourceY, sourceWidth,
                                 sourceHeight, platform::RasterOperation::Copy);
        }
    }
    // Freeing the bitmap makes the next draw reload it, and that reload resets width and height to
    // the whole bitmap.
    if (releaseAfterDraw) {
        cache.release();
    }
    return 0;
}

}  // namespace gfx
