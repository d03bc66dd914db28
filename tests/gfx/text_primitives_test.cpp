/*
 * Tests gfx text drawing on a 320 x 60, 24-bit surface against the platform text layer. Each
 * call's picture is compared either with what the layer draws for the matching format bits or with
 * a plainer call whose result is known. The fixture clears to black before every drawing and reads
 * back all pixels, and extent measures text with the test font. Cases cover flag translation,
 * shortening with a full stop, the 259-character limit, surrogate pairs, measuring margins,
 * outline geometry and a golden image.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/golden_image.h"
#include "gfx/primitives.h"
#include "gfx/surface.h"
#include "platform/raster/context_state_saver.h"
#include "platform/text/text_drawing.h"

namespace gfx {
namespace {

constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kBlue{0, 0, 255, 255};
constexpr platform::Pixel kBlack = 0xFF000000;

class TextPrimitives : public ::testing::Test {
protected:
    void SetUp() override {
        // A default DrawContext is the reference; the font is 16 pixels high unless a test changes
        // it.
        ASSERT_EQ(surface.createWithFormat(DrawContext{}, 320, 60, 1, 24), 0);
        font.setPixelHeight(16);
    }

    std::vector<platform::Pixel> pixels() const {
        const auto all = surface.bitmap()->pixels();
        return {all.begin(), all.end()};
    }
    void clear() {
        for (platform::Pixel& pixel : surface.bitmap()->pixels()) {
            pixel = kBlack;
        }
    }
    std::vector<platform::Pixel> drawn(const char16_t* text, const Rect& rect, int flags) {
        clear();
        drawText(surface.context(), text, rect, kWhite, font, flags);
        return pixels();
    }
    // What the text layer draws with the option bits given directly.
    std::vector<platform::Pixel> drawnByTextLayer(std::u16string_view text, const Rect& rect,
                                                  unsigned format) {
        clear();
        platform::DeviceContext& dc = *surface.context().handle();
        const platform::ContextStateSaver saved(dc);
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        dc.setTextColour(toColourValue(kWhite));
        dc.selectTypeface(font.getHandle());
        // EdgeRect holds right and bottom edges, x + width and y + height, where Rect holds sizes.
        platform::EdgeRect edges{rect.x, rect.y, rect.x + rect.width, rect.y + rect.height};
        platform::drawText(dc, text, edges, format);
        return pixels();
    }
    int extent(std::u16string_view text) {
        platform::DeviceContext& dc = *surface.context().handle();
        // The font's typeface is selected only for the measurement and the previous one is put
        // back, so measuring leaves the device as it was.
        platform::Typeface* previous = dc.selectTypeface(font.getHandle());
        const int width = platform::textExtent(dc, text).width;
        dc.selectTypeface(previous);
        return width;
    }

    Surface surface;
    Font font;
};

TEST_F(TextPrimitives, NullTextDrawsNothing) {
    // 320 * 60 black pixels: a null text leaves the cleared surface untouched.
    EXPECT_EQ(drawn(nullptr, {0, 0, 320, 60}, 0), std::vector<platform::Pixel>(320 * 60, kBlack));
}

// Each of the program's text bits must reach the text layer as the option it stands for. The
// box is narrower than the text and three lines high, so every option draws a picture of its own
// and a bit translated as another would show.
TEST_F(TextPrimitives, EachTextBitDrawsAsItsTextOption) {
    namespace format = platform::text_format;
    struct Case {
        int flags;
        unsigned format;
    };
    const Case cases[] = {
        {0, format::kLeft | format::kTop},
        {TextFlags::kCentre, format::kCentre},
        {TextFlags::kRight, format::kRight},
        {TextFlags::kCentreVertically, format::kVerticalCentre},
        {TextFlags::kBottom, format::kBottom},
        {TextFlags::kWordWrap, format::kWordBreak},
        {TextFlags::kNoClip, format::kNoClip},
        {TextFlags::kLiteralAmpersand, format::kNoPrefix},
        {TextFlags::kRight | TextFlags::kBottom | TextFlags::kWordWrap,
         format::kRight | format::kBottom | format::kWordBreak},
        // Bits without a meaning change nothing.
        {0x010, format::kLeft},
        {0x200 | TextFlags::kCentre, format::kCentre},
    };
    const char16_t* text = u"&Wrap these words";
    // The box is 4 pixels wider than "Wrap these", so with word wrap "words" moves to a second
    // line, and the leading & lets the prefix and no-prefix cases differ.
    const Rect box{60, 4, extent(u"Wrap these") + 4, 52};
    std::vector<std::vector<platform::Pixel>> pictures;
    for (const Case& c : cases) {
        const std::vector<platform::Pixel> expected = drawnByTextLayer(text, box, c.format);
        // Each expected picture is also kept, so the first eight can be compared pairwise below.
        EXPECT_EQ(drawn(text, box, c.flags), expected) << "flags 0x" << std::hex << c.flags;
        pictures.push_back(expected);
    }
    // The single bits (the first eight rows) draw eight different pictures.
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = i + 1; j < 8; ++j) {
            EXPECT_NE(pictures[i], pictures[j]) << "rows " << i << " and " << j;
        }
    }
}

TEST_F(TextPrimitives, ShortenedTextEndsInOneFullStop) {
    const Rect box{0, 0, extent(u"Hello"), 60};
    // Shortening drops characters until the text with one full stop fits: "Hello world" in a box
    // as wide as "Hello" becomes "Hell.", drawn unclipped for comparison.
    EXPECT_EQ(drawn(u"Hello world", box, TextFlags::kShortenToFit),
              drawn(u"Hell.", box, TextFlags::kNoClip));
    // A text that fits is drawn as it is.
    const Rect wide{0, 0, 320, 60};
    EXPECT_EQ(drawn(u"Hello", wide, TextFlags::kShortenToFit), drawn(u"Hello", wide, 0));
    // Nothing fits: nothing is drawn, even unclipped.
    EXPECT_EQ(drawn(u"Hello", {10, 0, 0, 60}, TextFlags::kShortenToFit | TextFlags::kNoClip),
              std::vector<platform::Pixel>(320 * 60, kBlack));
}

TEST_F(TextPrimitives, ShortenedTextKeepsAtMost259Characters) {
    font.setPixelHeight(4);
    const std::u16string many(400, u'i');
    const std::u16string first300(300, u'i');
    std::u16string expected(258, u'i');
    expected += u'.';
    // At 4 pixels high, 300 'i's fit the box, so the 400 are cut by the limit rather than the
    // width, to 258 'i's and a full stop: 259 characters.
    const Rect box{0, 0, extent(first300), 60};
    // The box must fit inside the 320-wide surface, or clipping would hide the difference.
    ASSERT_LT(box.width, 320);
    EXPECT_EQ(drawn(many.c_str(), box, TextFlags::kShortenToFit), drawn(expected.c_str(), box, 0));
}

TEST_F(TextPrimitives, ShorteningNeverLeavesHalfASurrogatePair) {
    const std::u16string text = u"ab\U0001F600\U0001F600\U0001F600";
    // Each emoji is two UTF-16 units. The box fits "ab" plus one emoji but not that plus a full
    // stop, so the whole pair goes and "ab." remains.
    const Rect box{0, 0, extent(u"ab\U0001F600") + 1, 60};
    EXPECT_EQ(drawn(text.c_str(), box, TextFlags::kShortenToFit), drawn(u"ab.", box, 0));
}

TEST_F(TextPrimitives, MeasureTextAddsTheMarginTwice) {
    platform::DeviceContext& dc = *surface.context().handle();
    const int line = font.getHandle()->lineHeight();
    Rect rect{7, 9, 0, 0};
    // Margin 2 is added on each side, so width and height each grow by 4, while x and y stay at 7
    // and 9.
    measureText(surface.context(), u"Measure me", rect, font, 0, 2);
    EXPECT_EQ(rect, (Rect{7, 9, extent(u"Measure me") + 4, line + 4}));
    // With word wrap the given width is the wrap width.
    Rect wrapped{0, 0, extent(u"Measure"), 0};
    // The given width of "Measure" forces "me" onto a second line, so the height is two line
    // heights and the width stays as given.
    measureText(surface.context(), u"Measure me", wrapped, font, TextFlags::kWordWrap, 0);
    EXPECT_EQ(wrapped.height, 2 * line);
    EXPECT_EQ(wrapped.width, extent(u"Measure"));
    EXPECT_EQ(dc.typeface(), nullptr) << "the font is deselected again";
}

TEST_F(TextPrimitives, OutlineSurroundsTheInsetTextByItsWidth) {
    font.antialiased = false;  // pixels then hold exactly one of the colours
    const Rect rect{20, 10, 200, 40};
    const auto boxOf = [&](platform::Pixel colour) {
        // The box starts inverted so the first matching pixel sets it; right and bottom are one
        // past the last match.
        platform::EdgeRect box{1000, 1000, -1, -1};
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (surface.bitmap()->pixel(x, y) == colour) {
                    box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                           std::max(box.bottom, y + 1)};
                }
            }
        }
        return box;
    };
    clear();
    drawOutlinedText(surface.context(), u"Outlined", rect, kRed, kBlue, 0, font, 0);
    const std::vector<platform::Pixel> noOutline = pixels();
    clear();
    drawText(surface.context(), u"Outlined", rect, kRed, font, 0);
    // An outline width of 0 must draw exactly what drawText draws.
    EXPECT_EQ(noOutline, pixels());
    const platform::EdgeRect plain = boxOf(0xFFFF0000);

    clear();
    drawOutlinedText(surface.context(), u"Outlined", rect, kRed, kBlue, 2, font, 0);
    const platform::EdgeRect text = boxOf(0xFFFF0000);
    platform::EdgeRect all = boxOf(0xFF0000FF);
    // With width 2, the red text moves 2 pixels right and down, and the blue outline reaches 2
    // pixels beyond it on every side.
    EXPECT_EQ(text.left, plain.left + 2);
    EXPECT_EQ(text.top, plain.top + 2);
    EXPECT_EQ(all.left, text.left - 2);
    EXPECT_EQ(all.top, text.top - 2);
    EXPECT_EQ(all.right, text.right + 2);
    EXPECT_EQ(all.bottom, text.bottom + 2);
}

TEST(TextPrimitivesGolden, OutlinedAndPlainTextAtBothSizes) {
    Surface surface;
    ASSERT_EQ(surface.createWithFormat(DrawContext{}, 260, 100, 1, 24), 0);
    fillGradient(surface.context(), {0, 0, 260, 100}, Palette[2], Palette[5], true, 100);
    Font small;
    small.setPixelHeight(13);
    small.antialiased = true;
    Font large;
    large.setPixelHeight(27);
    large.bold = true;
    large.antialiased = true;
    drawText(surface.context(), u"Plain &text", {4, 2, 252, 20}, Palette[6], small, 0);
    drawOutlinedText(surface.context(), u"Outlined", {4, 20, 252, 40}, Palette[0], Palette[6], 2,
                     large, TextFlags::kCentre);
    drawOutlinedText(surface.context(), u"Clipped to its box", {4, 62, 150, 36}, Palette[1],
                     Palette[7], 1, large, 0);
    // The picture, drawn over a vertical gradient, must match the stored golden image named
    // text/outlined_text.
    platform::testing::expectMatchesGolden(*surface.bitmap(), "text/outlined_text");
}

}  // namespace
}  // namespace gfx
