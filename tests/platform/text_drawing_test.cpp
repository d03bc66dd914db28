/*
 * Tests text measuring and drawing on a 200 by 120 white canvas, using an antialiased typeface of
 * height 20 and a transparent background. inkBox finds the bounds of non-white pixels.
 * drawAndMeasureInk clears the canvas before each draw, so each measurement sees only that draw.
 * Extents, fit counts, calculated rectangles and ink positions are checked against the typeface's
 * advances, kerning and line height.
 */
#include "platform/text/text_drawing.h"

#include <gtest/gtest.h>

#include "platform/text/typeface.h"
#include "raster_test_support.h"

namespace platform {
namespace {

using testing::Canvas;

constexpr Pixel kWhite = 0xFFFFFFFF;

// The smallest rectangle holding every pixel that is not white.
EdgeRect inkBox(const Bitmap& bitmap) {
    // The box starts inverted, with left and top at the far edges and right and bottom at 0. A
    // bitmap with no ink therefore yields right 0, the sign that nothing was drawn.
    EdgeRect box{bitmap.width(), bitmap.height(), 0, 0};
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            if (bitmap.pixel(x, y) != kWhite) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

class TextDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        typeface = Typeface::create({20, 400, true, u"Tahoma"});
        ASSERT_NE(typeface, nullptr);
        canvas.dc().selectTypeface(typeface.get());
        canvas.dc().setBackgroundMode(BackgroundMode::Transparent);
    }

    int advance(char32_t c) { return typeface->glyph(c).advance; }

    EdgeRect drawAndMeasureInk(std::u16string_view text, EdgeRect box, unsigned format) {
        for (Pixel& pixel : canvas.bitmap->pixels()) {
            pixel = kWhite;
        }
        drawText(canvas.dc(), text, box, format);
        return inkBox(*canvas.bitmap);
    }

    std::unique_ptr<Typeface> typeface;
    Canvas canvas{200, 120, 24, kWhite};
};

TEST_F(TextDrawing, ExtentAddsAdvancesAndKerning) {
    ASSERT_TRUE(typeface->hasKerning());
    // A negative kerning for A then V shows that the extent applies the pair's adjustment, not
    // just the sum of advances.
    const int kerning = typeface->kerning(U'A', U'V');
    EXPECT_LT(kerning, 0);
    EXPECT_EQ(textExtent(canvas.dc(), u"AV").width, advance(U'A') + advance(U'V') + kerning);
    EXPECT_EQ(textExtent(canvas.dc(), u"AV").height, typeface->lineHeight());
    EXPECT_EQ(textExtent(canvas.dc(), u"").width, 0);
}

TEST_F(TextDrawing, FitCountNeverSplitsASurrogatePair) {
    // The text is five UTF-16 units: a, b, the emoji's two halves and c. Room for only part of the
    // emoji stops the count at 2, not 3. Counts are in units, so fitting the emoji gives 4.
    const std::u16string text = u"ab\U0001F600c";
    const int ab = textExtent(canvas.dc(), u"ab").width;
    const int withEmoji = textExtent(canvas.dc(), u"ab\U0001F600").width;
    ASSERT_GT(withEmoji, ab);
    EXPECT_EQ(fitCharacters(canvas.dc(), text, ab), 2);
    EXPECT_EQ(fitCharacters(canvas.dc(), text, ab - 1), 1);
    EXPECT_EQ(fitCharacters(canvas.dc(), text, withEmoji - 1), 2);
    EXPECT_EQ(fitCharacters(canvas.dc(), text, withEmoji), 4);
    EXPECT_EQ(fitCharacters(canvas.dc(), text, 100000), 5);
    EXPECT_EQ(fitCharacters(canvas.dc(), text, 0), 0);
}

TEST_F(TextDrawing, CalculateRectangleGivesWidestLineAndLineCount) {
    const int line = typeface->lineHeight();
    const int twoWords = textExtent(canvas.dc(), u"aa bb").width;
    struct Case {
        std::u16string text;
        int width;
        unsigned format;
        int expectedWidth;
        int expectedLines;
    };
    // Wrapping at the two-word width needs kWordBreak, while a line feed always breaks. A carriage
    // return plus line feed counts as one break, so two of them in a row leave an empty middle
    // line, three lines in all.
    const Case cases[] = {
        {u"aa bb cc", 1000, 0, textExtent(canvas.dc(), u"aa bb cc").width, 1},
        {u"aa bb cc", twoWords, text_format::kWordBreak, twoWords, 2},
        {u"aa bb cc", twoWords, 0, textExtent(canvas.dc(), u"aa bb cc").width, 1},
        {u"aa\nbb cc", 1000, 0, textExtent(canvas.dc(), u"bb cc").width, 2},
        {u"aa\r\n\r\nb", 1000, 0, textExtent(canvas.dc(), u"aa").width, 3},
        // A word wider than the rectangle stays whole on its own line.
        {u"a wwwwwwww b", 10, text_format::kWordBreak, textExtent(canvas.dc(), u"wwwwwwww").width,
         3},
    };
    for (const auto& c : cases) {
        // With kCalculateRectangle the box keeps its left and top and takes the widest line's
        // width and the lines' total height; drawText also returns that height.
        EdgeRect box{5, 7, 5 + c.width, 100};
        const int height =
            drawText(canvas.dc(), c.text, box, c.format | text_format::kCalculateRectangle);
        EXPECT_EQ(box.left, 5);
        EXPECT_EQ(box.top, 7);
        EXPECT_EQ(box.right - box.left, c.expectedWidth) << box.right;
        EXPECT_EQ(box.bottom - box.top, c.expectedLines * line);
        EXPECT_EQ(height, c.expectedLines * line);
    }
    EXPECT_EQ(inkBox(*canvas.bitmap).right, 0) << "calculating draws nothing";
}

TEST_F(TextDrawing, AlignmentMovesTheInkByTheFreeSpace) {
    const std::u16string text = u"Wave";
    const EdgeRect box{10, 10, 190, 110};
    const TextExtent extent = textExtent(canvas.dc(), text);
    const EdgeRect topLeft = drawAndMeasureInk(text, box, 0);
    // The box is 180 by 100. Centring shifts by half the free space, rounded down by integer
    // division.
    const int freeX = 180 - extent.width;
    const int freeY = 100 - extent.height;
    struct Case {
        unsigned format;
        int dx;
        int dy;
    };
    const Case cases[] = {
        {text_format::kCentre, freeX / 2, 0},
        {text_format::kRight, freeX, 0},
        {text_format::kVerticalCentre, 0, freeY / 2},
        {text_format::kBottom, 0, freeY},
        {text_format::kCentre | text_format::kBottom, freeX / 2, freeY},
    };
    for (const auto& c : cases) {
        const EdgeRect ink = drawAndMeasureInk(text, box, c.format);
        EXPECT_EQ(ink.left - topLeft.left, c.dx) << c.format;
        EXPECT_EQ(ink.top - topLeft.top, c.dy) << c.format;
        // The ink keeps its width, so alignment only moves the text.
        EXPECT_EQ(ink.right - ink.left, topLeft.right - topLeft.left) << c.format;
    }
}

TEST_F(TextDrawing, ClipsToTheRectangleUnlessToldNotTo) {
    // The 20 by 6 box is far smaller than the text. By default all ink stays inside it; with
    // kNoClip it spreads past the right and bottom edges.
    const EdgeRect box{20, 20, 40, 26};
    const EdgeRect clipped = drawAndMeasureInk(u"Wide text", box, 0);
    EXPECT_GE(clipped.left, 20);
    EXPECT_GE(clipped.top, 20);
    EXPECT_LE(clipped.right, 40);
    EXPECT_LE(clipped.bottom, 26);
    const EdgeRect unclipped = drawAndMeasureInk(u"Wide text", box, text_format::kNoClip);
    EXPECT_GT(unclipped.right, 40);
    EXPECT_GT(unclipped.bottom, 26);
}

TEST_F(TextDrawing, AmpersandUnderlinesTheNextCharacterAndDoubledShowsOne) {
    const EdgeRect box{0, 0, 200, 120};
    const auto draw = [&](std::u16string_view text, unsigned format) {
        drawAndMeasureInk(text, box, format);
        return std::vector<Pixel>(canvas.bitmap->pixels().begin(), canvas.bitmap->pixels().end());
    };
    // A doubled ampersand draws one literal ampersand, exactly as a single one does with prefixes
    // off. A single ampersand also adds an underline.
    EXPECT_EQ(draw(u"a&&b", 0), draw(u"a&b", text_format::kNoPrefix));
    EXPECT_NE(draw(u"a&b", 0), draw(u"ab", 0));
    // The underline lies below the baseline, under the marked character only.
    const EdgeRect plain = drawAndMeasureInk(u"ab", box, 0);
    const EdgeRect marked = drawAndMeasureInk(u"a&b", box, 0);
    EXPECT_GT(marked.bottom, plain.bottom);
    EXPECT_EQ(marked.left, plain.left);
    // textExtent treats the ampersand as an ordinary character.
    EXPECT_EQ(textExtent(canvas.dc(), u"&b").width,
              advance(U'&') + advance(U'b') + typeface->kerning(U'&', U'b'));
}

TEST_F(TextDrawing, OpaqueModeFillsEachLineBoxWithTheBackground) {
    canvas.dc().setBackgroundMode(BackgroundMode::Opaque);
    canvas.dc().setBackgroundColour(colourValue(0, 0, 255));
    // Background and text share one colour, so the ink shows the filled line boxes. They start at
    // (10, 10), span the wider line and two line heights.
    canvas.dc().setTextColour(colourValue(0, 0, 255));
    const EdgeRect ink = drawAndMeasureInk(u"ab\nabc", {10, 10, 200, 120}, 0);
    EXPECT_EQ(ink.left, 10);
    EXPECT_EQ(ink.top, 10);
    EXPECT_EQ(ink.right, 10 + textExtent(canvas.dc(), u"abc").width);
    EXPECT_EQ(ink.bottom, 10 + 2 * typeface->lineHeight());
    const int firstLineEnd = 10 + textExtent(canvas.dc(), u"ab").width;
    // Each line's fill is only as wide as that line, so the first pixel past "ab" on the first
    // line stays white.
    EXPECT_EQ(canvas.at(firstLineEnd, 11), kWhite) << "the first line's box is narrower";
    EXPECT_EQ(canvas.at(firstLineEnd - 1, 11), 0xFF0000FFu);
}

TEST(TextGlyphs, MonochromeGlyphsHaveOnlyFullCoverage) {
    // Without antialiasing every coverage value is 0 or 255. With it, some values fall between.
    for (const bool antialiased : {false, true}) {
        auto typeface = Typeface::create({13, 400, antialiased, u"Tahoma"});
        ASSERT_NE(typeface, nullptr);
        bool partial = false;
        for (const char32_t c : std::u32string(U"aeg@W")) {
            for (const std::uint8_t value : typeface->glyph(c).coverage) {
                partial = partial || (value != 0 && value != 255);
            }
        }
        EXPECT_EQ(partial, antialiased);
    }
}

TEST(TextGlyphs, UnknownFamilyFallsBackToAnInstalledFace) {
    // An unknown family still yields a typeface with real advances that keeps weight 700 bold. A
    // height of 0 yields no typeface.
    auto typeface = Typeface::create({27, 700, true, u"No Such Family Anywhere"});
    ASSERT_NE(typeface, nullptr);
    EXPECT_GT(typeface->glyph(U'x').advance, 0);
    EXPECT_TRUE(typeface->isBold());
    EXPECT_EQ(Typeface::create({0, 400, true, u"Tahoma"}), nullptr);
}

}  // namespace
}  // namespace platform
