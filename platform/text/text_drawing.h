#pragma once

#include <string_view>

#include "platform/raster/device_context.h"
#include "platform/window/edge_rect.h"

namespace platform {

// Options of drawText, to be combined with |.
namespace text_format {
constexpr unsigned kLeft = 0x0000;
constexpr unsigned kCentre = 0x0001;
constexpr unsigned kRight = 0x0002;
constexpr unsigned kTop = 0x0000;
constexpr unsigned kVerticalCentre = 0x0004;
constexpr unsigned kBottom = 0x0008;
constexpr unsigned kWordBreak = 0x0010;
constexpr unsigned kNoClip = 0x0100;
constexpr unsigned kCalculateRectangle = 0x0400;
constexpr unsigned kNoPrefix = 0x0800;
}  // namespace text_format

struct TextExtent {
    int width = 0;
    int height = 0;
};

// The size of the text as one line in the context's font (the default
// user-interface font when none is selected): the sum of the advances and
// kerning, and the line height.
[[nodiscard]] TextExtent textExtent(DeviceContext& context, std::u16string_view text);

// How many UTF-16 units of the text, from its start, fit within maxWidth
// pixels; a surrogate pair is never split.
[[nodiscard]] int fitCharacters(DeviceContext& context, std::u16string_view text, int maxWidth);

// Draws the text into the rectangle in the context's text colour and font,
// aligned and wrapped as the format says; lines also break at "\n" and
// "\r\n". Word breaking moves a word that would cross the right edge to the
// next line (a word wider than the rectangle stays whole). Unless kNoPrefix
// is given, "&" underlines the character after it and "&&" shows one "&".
// In opaque background mode each line's box is first filled with the
// background colour. Drawing is clipped to the rectangle unless kNoClip.
// With kCalculateRectangle nothing is drawn: the rectangle's right and
// bottom are set so that it just holds the text. Returns the text's height.
int drawText(DeviceContext& context, std::u16string_view text, EdgeRect& rectangle,
             unsigned format);

// Draws one line of text with its top left at (x, y); with opaqueBox the box
// is first filled with the background colour (an empty text only fills).
void textOut(DeviceContext& context, int x, int y, const EdgeRect* opaqueBox,
             std::u16string_view text);

}  // namespace platform
