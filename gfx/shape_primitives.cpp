/*
 * Draws primitive shapes onto a DrawContext through the platform raster layer: frames, lines,
 * filled and alpha-blended rectangles, rounded rectangles, single pixels and gradient bands. Each
 * function returns without drawing when the context has no device handle. Most hold a
 * platform::ContextStateSaver on the device context while they select pens, brushes or background
 * settings. blendRect paints its colour with fillRect into an offscreen memory bitmap and blends
 * that onto the target. fillGradient reuses fillRect to paint the margins above and below its
 * gradient band.
 */
#include "gfx/edge_rect.h"
#include "gfx/primitives.h"
#include "platform/raster/alpha_blend.h"
#include "platform/raster/context_state_saver.h"
#include "platform/raster/gradient_fill.h"
#include "platform/raster/line_drawing.h"
#include "platform/raster/round_rect.h"
#include "platform/text/text_drawing.h"

namespace gfx {

namespace {

// Each colour channel is moved into the high byte of a 16-bit value, so 255 becomes 0xFF00. Alpha
// is always 0xFF00, whatever the colour says.
platform::GradientVertex vertexOf(int x, int y, Colour colour) {
    return {x,
            y,
            static_cast<std::uint16_t>(colour.red << 8),
            static_cast<std::uint16_t>(colour.green << 8),
            static_cast<std::uint16_t>(colour.blue << 8),
            0xFF00};
}

}  // namespace

void drawFrame(DrawContext& context, const Rect& rect, Colour colour, int penWidth) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    dc->selectPen({toColourValue(colour), penWidth});
    // right and bottom are the last pixels inside the rectangle, because x + width lies outside
    // it. A 10x4 rectangle at 0,0 gives right 9 and bottom 3.
    const int right = rect.x + rect.width - 1;
    const int bottom = rect.y + rect.height - 1;
    // Each line leaves out its end point, which the next one starts from.
    dc->moveTo(rect.x, rect.y);
    platform::lineTo(*dc, right, rect.y);
    dc->moveTo(right, rect.y);
    platform::lineTo(*dc, right, bottom);
    dc->moveTo(right, bottom);
    platform::lineTo(*dc, rect.x, bottom);
    dc->moveTo(rect.x, bottom);
    platform::lineTo(*dc, rect.x, rect.y);
}

void drawLine(DrawContext& context, int x1, int y1, int x2, int y2, int penWidth, Colour colour) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    dc->selectPen({toColourValue(colour), penWidth});
    dc->moveTo(x1, y1);
    platform::lineTo(*dc, x2, y2);
    // lineTo leaves out its end point, so the end pixel is set separately and the line covers both
    // ends.
    platform::setPixel(*dc, x2, y2, toColourValue(colour));
}

void fillRect(DrawContext& context, const Rect& rect, Colour colour) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    // The opaque background colour set here is what textOut paints into the box below.
    dc->setBackgroundMode(platform::BackgroundMode::Opaque);
    dc->setBackgroundColour(toColourValue(colour));
    // An empty run of text with an opaque box fills the box.
    const platform::EdgeRect box = edgesOf(rect);
    platform::textOut(*dc, rect.x, rect.y, &box, u"");
}

void blendRect(DrawContext& context, const Rect& rect, Colour colour) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    // The colour is painted into a memory context of the rectangle's size and then blended onto
    // the target at the rectangle's position.
    auto memory = platform::DeviceContext::createMemory(dc);
    if (!memory) {
        return;
    }
    auto bitmap = platform::createCompatibleBitmap(dc, rect.width, rect.height);
    if (!bitmap) {
        return;
    }
    // With the bitmap selected into the memory context, fillRect draws into the bitmap, starting
    // at 0,0 rather than at the target position.
    memory->selectBitmap(bitmap.get());
    DrawContext fill(memory.get());
    fillRect(fill, {0, 0, rect.width, rect.height}, colour);
    // alpha is read as a percent: 50 gives 50 * 255 / 100 = 127, and 100 gives 255.
    const int opacity = colour.alpha * 255 / 100;
    platform::alphaBlend(*dc, rect.x, rect.y, rect.width, rect.height, *memory, 0, 0, rect.width,
                         rect.height, {static_cast<std::uint8_t>(opacity), false});
}

void drawRoundRect(DrawContext& context, const Rect& rect, int cornerSize, Colour fillColour,
                   Colour penColour, int penWidth) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    dc->selectPen({toColourValue(penColour), penWidth});
    dc->selectBrush({toColourValue(fillColour), false});
    // roundRect takes the right and bottom edges rather than a size, and cornerSize is passed for
    // both corner dimensions.
    platform::roundRect(*dc, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, cornerSize,
                        cornerSize);
}

void plotPixel(DrawContext& context, int x, int y, Colour colour) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    platform::setPixel(*dc, x, y, toColourValue(colour));
}

void fillGradient(DrawContext& context, const Rect& rect, Colour first, Colour second,
                  bool vertical, int percent) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    // Unsigned, as the band and margins were always computed.
    const unsigned band =
        static_cast<unsigned>(rect.height) * static_cast<unsigned>(percent) / 100u;
    // The band is height * percent / 100, and the rest is split evenly above and below it. With
    // height 100 and percent 60, the band is 60 and the margin is 20, so the gradient covers y +
    // 20 to y + 80.
    const unsigned margin = (static_cast<unsigned>(rect.height) - band) / 2u;
    const int top = rect.y + static_cast<int>(margin);
    // The two vertices span the full width from top to top + band, and vertical picks the
    // direction the gradient runs.
    platform::gradientFill(
        *dc, vertexOf(rect.x, top, first),
        vertexOf(rect.x + rect.width, top + static_cast<int>(band), second),
        vertical ? platform::GradientDirection::Vertical : platform::GradientDirection::Horizontal);
    // Each margin is filled with the nearer end colour, so the colour seems to continue beyond the
    // band. At percent 100 the margin is 0 and only the gradient is drawn.
    if (margin > 0) {
        fillRect(context, {rect.x, rect.y, rect.width, static_cast<int>(margin)}, first);
        fillRect(context,
                 {rect.x, top + static_cast<int>(band), rect.width, static_cast<int>(margin)},
                 second);
    }
}

}  // namespace gfx
