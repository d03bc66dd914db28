/*
 * Draws and measures text on a DrawContext. It translates the program's TextFlags into platform
 * text-format bits and calls platform::drawText on the rectangle's edges. drawText can swap text
 * wider than the rectangle for a fixed-size shortened copy ending in a full stop. drawOutlinedText
 * paints the text eight times in the outline colour around an inset rectangle, then once in the
 * text colour. measureText asks the platform for the text's bounds and writes them back into the
 * rectangle. Each public function selects the font's typeface under a ContextStateSaver and
 * returns without drawing when the device handle is null.
 */
#include <array>
#include <string>
#include <string_view>

#include "gfx/edge_rect.h"
#include "gfx/primitives.h"
#include "platform/raster/context_state_saver.h"
#include "platform/text/text_drawing.h"

namespace gfx {

namespace {

// Only the seven listed flags are mapped, and kShortenToFit and any other bit add nothing here.
// For example, kCentre | kWordWrap (0x021) becomes kCentre | kWordBreak.
unsigned platformFormat(int flags) {
    unsigned format = 0;
    const auto translate = [&](int flag, unsigned option) {
        if ((flags & flag) != 0) {
            format |= option;
        }
    };
    translate(TextFlags::kCentre, platform::text_format::kCentre);
    translate(TextFlags::kRight, platform::text_format::kRight);
    translate(TextFlags::kCentreVertically, platform::text_format::kVerticalCentre);
    translate(TextFlags::kBottom, platform::text_format::kBottom);
    translate(TextFlags::kWordWrap, platform::text_format::kWordBreak);
    translate(TextFlags::kNoClip, platform::text_format::kNoClip);
    translate(TextFlags::kLiteralAmpersand, platform::text_format::kNoPrefix);
    return format;
}

// The shortened copy lives in a buffer of this many characters, the last
// always zero, so at most 259 characters are drawn.
constexpr std::size_t kShortenedCapacity = 260;

struct ShortenedText {
    std::array<char16_t, kShortenedCapacity> buffer{};
    std::size_t length = 0;
    std::u16string_view view() const { return {buffer.data(), length}; }
};

// The characters that fit the width, the last of them replaced by one full
// stop. A surrogate pair at the end is replaced as a whole, so the result
// never holds half a character.
ShortenedText shorten(platform::DeviceContext& dc, std::u16string_view text, int width) {
    // fitCharacters gives how many leading characters fit the width. A negative answer counts as
    // zero, and the count is capped at 259 so the final zero stays in the buffer.
    ShortenedText shortened;
    const auto fits =
        static_cast<std::size_t>(std::max(0, platform::fitCharacters(dc, text, width)));
    const std::size_t count = std::min(fits, kShortenedCapacity - 1);
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count),
              shortened.buffer.begin());
    shortened.length = count;
    if (count == 0) {
        return shortened;
    }
    // Suppose five characters fit and the last two are a high and a low surrogate. The length
    // drops to 4, and the high surrogate then becomes the full stop, leaving four characters.
    const char16_t last = shortened.buffer[count - 1];
    if (count >= 2 && last >= 0xDC00 && last < 0xE000 && shortened.buffer[count - 2] >= 0xD800 &&
        shortened.buffer[count - 2] < 0xDC00) {
        shortened.buffer[count - 1] = 0;
        shortened.length = count - 1;
    }
    // length is at least 1 here, because count is nonzero and the pair case needs count to be at
    // least 2.
    shortened.buffer[shortened.length - 1] = u'.';
    return shortened;
}

void drawInto(platform::DeviceContext& dc, std::u16string_view text, const Rect& rect, int flags) {
    platform::EdgeRect edges = edgesOf(rect);
    platform::drawText(dc, text, edges, platformFormat(flags));
}

}  // namespace

void drawText(DrawContext& context, const char16_t* text, const Rect& rect, Colour colour,
              Font& font, int flags) {
    platform::DeviceContext* dc = context.handle();
    if (text == nullptr || dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    dc->setBackgroundMode(platform::BackgroundMode::Transparent);
    dc->setTextColour(toColourValue(colour));
    dc->selectTypeface(font.getHandle());
    const std::u16string_view whole(text);
    // Shortening happens only when the flag is set and the whole text's extent is wider than the
    // rectangle; otherwise the text goes to drawInto unchanged.
    if ((flags & TextFlags::kShortenToFit) != 0 &&
        platform::textExtent(*dc, whole).width > rect.width) {
        const ShortenedText shortened = shorten(*dc, whole, rect.width);
        // When no character fits, nothing is drawn at all.
        if (shortened.length > 0) {
            drawInto(*dc, shortened.view(), rect, flags);
        }
        return;
    }
    drawInto(*dc, whole, rect, flags);
}

void drawOutlinedText(DrawContext& context, const char16_t* text, const Rect& rect,
                      Colour textColour, Colour outlineColour, int outlineWidth, Font& font,
                      int flags) {
    platform::DeviceContext* dc = context.handle();
    if (text == nullptr || dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    const int w = outlineWidth;
    // The rectangle is inset by the outline width on every side so the offset copies stay inside
    // it. For width 100 and w 2, inner starts at x + 2 and is 96 wide, and the copies start
    // between x and x + 4.
    const Rect inner{rect.x + w, rect.y + w, rect.width - 2 * w, rect.height - 2 * w};
    dc->setBackgroundMode(platform::BackgroundMode::Transparent);
    dc->setTextColour(toColourValue(outlineColour));
    dc->selectTypeface(font.getHandle());
    // With w of 0, inner equals rect and only the text-colour pass draws.
    if (w > 0) {
        // The same eight neighbours, in the same order, as the labels use.
        static constexpr int kOffsets[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                               {1, 0},  {1, 1},   {0, 1},  {-1, 1}};
        for (const auto& offset : kOffsets) {
            const Rect moved{inner.x + w * offset[0], inner.y + w * offset[1], inner.width,
                             inner.height};
            // Each copy is shifted by w pixels in one of eight directions. The final text-colour
            // pass then draws over the middle of them.
            drawInto(*dc, text, moved, flags);
        }
    }
    dc->setTextColour(toColourValue(textColour));
    drawInto(*dc, text, inner, flags);
}

void measureText(DrawContext& context, const char16_t* text, Rect& rect, Font& font, int flags,
                 int margin) {
    platform::DeviceContext* dc = context.handle();
    if (dc == nullptr) {
        return;
    }
    const platform::ContextStateSaver saved(*dc);
    dc->selectTypeface(font.getHandle());
    platform::EdgeRect edges = edgesOf(rect);
    // edges is read back after this call as the measured bounds. Null text is measured as empty.
    platform::drawText(*dc, text == nullptr ? u"" : text, edges,
                       platformFormat(flags) | platform::text_format::kCalculateRectangle);
    // The margin is added on both sides of the width and the height, while the origin stays at the
    // measured top-left. Bounds of 40x12 with margin 3 give 46x18.
    rect = {edges.left, edges.top, edges.right - edges.left + 2 * margin,
            edges.bottom - edges.top + 2 * margin};
}

}  // namespace gfx
