#pragma once

#include "gfx/colour.h"
#include "gfx/draw_context.h"
#include "gfx/font.h"
#include "gfx/rect.h"
#include "gfx/text_flags.h"

// Stateless drawing functions for screens and widgets. Each leaves the
// context as it found it (colours, background mode, pen, brush, font) and
// draws nothing when the context has no target.
namespace gfx {

// The border pixels of the rectangle, penWidth wide, drawn as four lines.
void drawFrame(DrawContext& context, const Rect& rect, Colour colour, int penWidth);
// A line from (x1, y1) to (x2, y2), both ends included.
void drawLine(DrawContext& context, int x1, int y1, int x2, int y2, int penWidth, Colour colour);
void fillRect(DrawContext& context, const Rect& rect, Colour colour);
// The colour over the rectangle at colour.alpha percent (0..100) opacity,
// i.e. alpha * 255 / 100 on the 0..255 scale.
void blendRect(DrawContext& context, const Rect& rect, Colour colour);

// Text in a rectangle, transparent background, with TextFlags. A null text
// draws nothing. With kShortenToFit a text wider than the rectangle is cut
// to the characters that fit, the last of them replaced by ".".
void drawText(DrawContext& context, const char16_t* text, const Rect& rect, Colour colour,
              Font& font, int flags);
// The text inset by outlineWidth on every side, over eight copies in the
// outline colour displaced by outlineWidth in the eight directions.
void drawOutlinedText(DrawContext& context, const char16_t* text, const Rect& rect,
                      Colour textColour, Colour outlineColour, int outlineWidth, Font& font,
                      int flags);
// In: rect's position (and with kWordWrap its width as the wrap width).
// Out: the box the text needs, grown by margin on every side in size.
void measureText(DrawContext& context, const char16_t* text, Rect& rect, Font& font, int flags,
                 int margin);

void drawRoundRect(DrawContext& context, const Rect& rect, int cornerSize, Colour fillColour,
                   Colour penColour, int penWidth);
void plotPixel(DrawContext& context, int x, int y, Colour colour);
// A gradient band of percent of the height, centred, with solid margins of
// the first colour above and the second below; top to bottom when vertical.
void fillGradient(DrawContext& context, const Rect& rect, Colour first, Colour second,
                  bool vertical, int percent);

}  // namespace gfx
