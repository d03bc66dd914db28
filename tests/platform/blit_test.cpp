/*
 * Tests bitBlt, stretchBlt and stretchBltWithin on Canvas bitmaps. The tests cover raster
 * operations and how destination alpha survives them, and conversion between 1-bit and colour
 * bitmaps through the text and background colours. They also cover clipping against both bitmaps
 * with coordinates at the int limits, overlapping copies within one bitmap, nearest and bilinear
 * sampling, and a clipped stretch that must match the full stretch pixel for pixel. Every case
 * makes fresh canvases, and expected pixels are computed in the test itself.
 */
#include "platform/raster/blit.h"

#include <gtest/gtest.h>

#include <climits>

#include "raster_test_support.h"

namespace platform {
namespace {

using testing::Canvas;

struct OperationCase {
    int destinationDepth;
    Pixel destination;
    Pixel source;
    RasterOperation operation;
    Pixel expected;
};

TEST(BitBlt, RasterOperationsWorkOnColourBitsAndKeepDestinationAlpha) {
    // XOR worked: 0x0F0F0F ^ 0xFF00F0 = 0xF00FFF. AND: 0x0F0F0F & 0xFF00F0 = 0x0F0000. On the
    // 32-bit destination, 0x102030 ^ 0xFFFFFF = 0xEFDFCF, with alpha 0x40 kept.
    const OperationCase cases[] = {
        {24, 0xFF123456, 0xFFABCDEF, RasterOperation::Copy, 0xFFABCDEF},
        {24, 0xFF0F0F0F, 0xFFFF00F0, RasterOperation::SourceInvert, 0xFFF00FFF},
        {24, 0xFF0F0F0F, 0xFFFF00F0, RasterOperation::SourceAnd, 0xFF0F0000},
        // A 32-bit destination takes the source's alpha on a copy (opaque
        // from an opaque source) and keeps its own on XOR and AND.
        {32, 0x00000000, 0xFF102030, RasterOperation::Copy, 0xFF102030},
        {32, 0x40102030, 0xFFFFFFFF, RasterOperation::SourceInvert, 0x40EFDFCF},
        {32, 0x40102030, 0xFF00FF00, RasterOperation::SourceAnd, 0x40002000},
    };
    for (const auto& c : cases) {
        Canvas destination(1, 1, c.destinationDepth, c.destination);
        Canvas source(1, 1, 24, c.source);
        bitBlt(destination.dc(), 0, 0, 1, 1, source.dc(), 0, 0, c.operation);
        EXPECT_EQ(destination.at(0, 0), c.expected) << std::hex << c.destination << " " << c.source
                                                    << " op " << static_cast<int>(c.operation);
    }
}

// Going from 1-bit to colour, black takes the destination's text colour (10, 20, 30 = 0x0A141E)
// and white takes its background colour (200, 100, 50 = 0xC86432).
TEST(BitBlt, MonochromeBecomesTextAndBackgroundColourOfDestination) {
    Canvas mask(2, 1, 1);
    mask.set(0, 0, Bitmap::kMonochromeBlack);
    mask.set(1, 0, Bitmap::kMonochromeWhite);
    Canvas colour(2, 1);
    colour.dc().setTextColour(colourValue(10, 20, 30));
    colour.dc().setBackgroundColour(colourValue(200, 100, 50));
    bitBlt(colour.dc(), 0, 0, 2, 1, mask.dc(), 0, 0, RasterOperation::Copy);
    EXPECT_EQ(colour.at(0, 0), 0xFF0A141Eu);
    EXPECT_EQ(colour.at(1, 0), 0xFFC86432u);
}

TEST(BitBlt, ColourBecomesWhiteWhereItIsTheSourceBackground) {
    Canvas colour(3, 1);
    colour.set(0, 0, 0xFFFF00FF);
    colour.set(1, 0, 0xFFFE00FF);
    colour.set(2, 0, 0xFFFFFFFF);
    // Going from colour to 1-bit, only pixels that exactly equal the source's background colour
    // become white. 0xFE00FF is one step off in red, so it becomes black, and so does pure white.
    colour.dc().setBackgroundColour(colourValue(255, 0, 255));
    Canvas mask(3, 1, 1);
    // The destination's background colour plays no part in this direction.
    mask.dc().setBackgroundColour(colourValue(255, 255, 255));
    bitBlt(mask.dc(), 0, 0, 3, 1, colour.dc(), 0, 0, RasterOperation::Copy);
    EXPECT_EQ(mask.at(0, 0), Bitmap::kMonochromeWhite);
    EXPECT_EQ(mask.at(1, 0), Bitmap::kMonochromeBlack);
    EXPECT_EQ(mask.at(2, 0), Bitmap::kMonochromeBlack);
}

// The masking trick the labels rely on: XOR a picture in, AND a mask that
// is black where the picture should show, XOR the picture again.
TEST(BitBlt, XorAndXorPutsPictureOnlyWhereMaskIsBlack) {
    Canvas target(2, 1);
    target.set(0, 0, 0xFF112233);
    target.set(1, 0, 0xFF445566);
    Canvas picture(2, 1, 24, 0xFFA0B0C0);
    Canvas mask(2, 1, 1);
    mask.set(0, 0, Bitmap::kMonochromeBlack);
    mask.set(1, 0, Bitmap::kMonochromeWhite);
    target.dc().setTextColour(colourValue(0, 0, 0));
    target.dc().setBackgroundColour(colourValue(255, 255, 255));
    bitBlt(target.dc(), 0, 0, 2, 1, picture.dc(), 0, 0, RasterOperation::SourceInvert);
    // The mask expands through the colours set above. Black becomes text colour 0 and zeroes the
    // pixel; white becomes 0xFFFFFF and keeps it. So pixel 0 ends as the picture and pixel 1
    // returns to its original value.
    bitBlt(target.dc(), 0, 0, 2, 1, mask.dc(), 0, 0, RasterOperation::SourceAnd);
    bitBlt(target.dc(), 0, 0, 2, 1, picture.dc(), 0, 0, RasterOperation::SourceInvert);
    EXPECT_EQ(target.at(0, 0), 0xFFA0B0C0u);
    EXPECT_EQ(target.at(1, 0), 0xFF445566u);
}

struct ClipCase {
    int x, y, width, height, sourceX, sourceY;
};

// Every destination pixel is either the source pixel it maps to (inside
// the destination rectangle, the source bitmap and the source rectangle)
// or unchanged; ASan runs of this test prove nothing is touched outside.
TEST(BitBlt, ClipsExactlyToDestinationAndSourceAtEveryEdge) {
    // The cases include rectangles starting or ending at INT_MIN and INT_MAX, empty and negative
    // sizes, and source origins far outside the 4×4 bitmap. Any internal sum that overflowed would
    // write pixels the expected map says to leave alone.
    const ClipCase cases[] = {
        {0, 0, 4, 4, 0, 0},
        {-2, 0, 4, 4, 0, 0},
        {0, -3, 4, 4, 0, 0},
        {3, 3, 4, 4, 0, 0},
        {1, 1, 4, 4, -2, 0},
        {1, 1, 4, 4, 0, -2},
        {0, 0, 9, 9, 2, 3},
        {-1, -1, 9, 9, -1, -1},
        {INT_MIN, 0, INT_MAX, 4, 0, 0},
        {INT_MAX, 0, INT_MAX, 4, 0, 0},
        {0, 0, 4, 4, INT_MAX, 0},
        {0, 0, 4, 4, INT_MIN, INT_MIN},
        {2, 2, 0, 4, 0, 0},
        {2, 2, -3, -3, 0, 0},
        {0, 0, 3, INT_MAX, 1, INT_MIN + 5},
    };
    constexpr Pixel kUnchanged = 0xFF777777;
    for (const auto& c : cases) {
        Canvas source(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Each source pixel encodes its own position as y·16 + x, so a wrong mapping shows
                // up as a wrong value.
                source.set(x, y, 0xFF000000u | static_cast<Pixel>(y * 16 + x));
            }
        }
        Canvas destination(5, 5, 24, kUnchanged);
        bitBlt(destination.dc(), c.x, c.y, c.width, c.height, source.dc(), c.sourceX, c.sourceY,
               RasterOperation::Copy);
        for (int y = 0; y < 5; ++y) {
            for (int x = 0; x < 5; ++x) {
                // The expected map is computed in long long, so c.x near INT_MIN and sourceX + dx
                // near INT_MAX cannot overflow in the test itself.
                const long long dx = static_cast<long long>(x) - c.x;
                const long long dy = static_cast<long long>(y) - c.y;
                const long long sx = c.sourceX + dx;
                const long long sy = c.sourceY + dy;
                const bool copied = dx >= 0 && dy >= 0 && dx < c.width && dy < c.height &&
                                    sx >= 0 && sy >= 0 && sx < 4 && sy < 4;
                const Pixel expected =
                    copied ? 0xFF000000u | static_cast<Pixel>(sy * 16 + sx) : kUnchanged;
                ASSERT_EQ(destination.at(x, y), expected)
                    << "pixel " << x << "," << y << " of case " << c.x << "," << c.y << " "
                    << c.width << "x" << c.height << " from " << c.sourceX << "," << c.sourceY;
            }
        }
    }
}

TEST(BitBlt, OverlappingCopyWithinOneBitmapReadsTheOriginal) {
    Canvas canvas(5, 1);
    for (int x = 0; x < 5; ++x) {
        canvas.set(x, 0, 0xFF000000u | static_cast<Pixel>(x + 1));
    }
    // Shifts right by one inside the same bitmap. Reading pixels after they were overwritten would
    // smear value 1 across the whole row instead of giving 1, 1, 2, 3, 4.
    bitBlt(canvas.dc(), 1, 0, 4, 1, canvas.dc(), 0, 0, RasterOperation::Copy);
    const Pixel expected[] = {1, 1, 2, 3, 4};
    for (int x = 0; x < 5; ++x) {
        EXPECT_EQ(canvas.at(x, 0), 0xFF000000u | expected[x]) << x;
    }
}

struct NearestCase {
    int sourceWidth;
    int width;
    std::vector<int> expected;  // source column of each destination column
};

TEST(StretchBlt, NearestTakesTheSourcePixelUnderEachCentre) {
    // The source column is floor of the destination centre times the source width over the
    // destination width. For 4 to 2 this gives 0.5·2 = 1 and 1.5·2 = 3. For 3 to 5 it gives 0.3,
    // 0.9, 1.5, 2.1 and 2.7, which become columns 0, 0, 1, 2, 2.
    const NearestCase cases[] = {
        {2, 4, {0, 0, 1, 1}},    {4, 2, {1, 3}},    {3, 2, {0, 2}},
        {3, 5, {0, 0, 1, 2, 2}}, {1, 3, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Canvas source(c.sourceWidth, 1);
        for (int x = 0; x < c.sourceWidth; ++x) {
            source.set(x, 0, 0xFF000000u | static_cast<Pixel>(x));
        }
        Canvas destination(c.width, 1);
        destination.dc().setStretchMode(StretchMode::Nearest);
        stretchBlt(destination.dc(), 0, 0, c.width, 1, source.dc(), 0, 0, c.sourceWidth, 1,
                   RasterOperation::Copy);
        for (int x = 0; x < c.width; ++x) {
            EXPECT_EQ(destination.at(x, 0), 0xFF000000u | static_cast<Pixel>(c.expected[x]))
                << c.sourceWidth << " to " << c.width << " at " << x;
        }
    }
}

TEST(StretchBlt, NearestClipsTheSourceRectangleToTheBitmapAndKeepsTheScale) {
    Canvas source(2, 1);
    source.set(0, 0, 0xFF0000AA);
    source.set(1, 0, 0xFF0000BB);
    Canvas destination(8, 1, 24, 0xFF777777);
    // Source columns -2..1 onto 8 pixels: the first half maps outside the
    // bitmap and stays untouched; the second half keeps its doubling.
    stretchBlt(destination.dc(), 0, 0, 8, 1, source.dc(), -2, 0, 4, 1, RasterOperation::Copy);
    const Pixel expected[] = {0xFF777777, 0xFF777777, 0xFF777777, 0xFF777777,
                              0xFF0000AA, 0xFF0000AA, 0xFF0000BB, 0xFF0000BB};
    for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(destination.at(x, 0), expected[x]) << x;
    }
}

// Returns the largest absolute difference among the four 8-bit fields of two pixels, alpha
// included.
int channelDistance(Pixel a, Pixel b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const int difference =
            static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        worst = std::max(worst, std::abs(difference));
    }
    return worst;
}

TEST(StretchBlt, BilinearFiltersBetweenCentresAndClampsAtTheSourceRectangle) {
    // Black and white in the middle of red columns that must not bleed in.
    Canvas source(4, 1, 24, 0xFFFF0000);
    source.set(1, 0, 0xFF000000);
    source.set(2, 0, 0xFFFFFFFF);
    Canvas destination(4, 1);
    destination.dc().setStretchMode(StretchMode::Bilinear);
    stretchBlt(destination.dc(), 0, 0, 4, 1, source.dc(), 1, 0, 2, 1, RasterOperation::Copy);
    // Centres map to -0.25, 0.25, 0.75 and 1.25 source pixels: clamped black,
    // a quarter, three quarters, clamped white. Pixman weighs with 7 bits,
    // so allow 2 levels.
    const Pixel expected[] = {0xFF000000, 0xFF404040, 0xFFBFBFBF, 0xFFFFFFFF};
    for (int x = 0; x < 4; ++x) {
        // 0x40 and 0xBF are a quarter and three quarters of 255 (63.75 and 191.25) rounded. Red
        // from columns 0 and 3 would push the end pixels well beyond the 2-level tolerance.
        EXPECT_LE(channelDistance(destination.at(x, 0), expected[x]), 2)
            << x << " " << std::hex << destination.at(x, 0);
    }
}

// The spans are half-open, first inclusive and last exclusive, as the inside test below reads
// them.
struct WithinCase {
    const char* what;
    Span columns;
    Span rows;
    StretchMode mode;
};

// Inside the clip each pixel is what the whole stretch gives it, to the
// level; outside the destination keeps its own pixels.
TEST(StretchBltWithin, WritesOnlyInsideTheClipWhatTheWholeStretchWrites) {
    // The spans range from fully inside the 23×17 destination, through partly or fully outside it,
    // to an empty one (9 to 9) that must write nothing.
    const WithinCase cases[] = {
        {"inside", {7, 19}, {3, 11}, StretchMode::Bilinear},
        {"over the left and top edges", {-5, 4}, {-9, 2}, StretchMode::Bilinear},
        {"beyond the right and bottom edges", {20, 99}, {14, 40}, StretchMode::Bilinear},
        {"one pixel", {13, 14}, {6, 7}, StretchMode::Bilinear},
        {"empty", {9, 9}, {2, 12}, StretchMode::Bilinear},
        {"nearest", {5, 17}, {2, 9}, StretchMode::Nearest},
    };
    // A source of distinct pixels, shrunk by a factor that is no simple fraction.
    Canvas source(37, 29);
    for (int y = 0; y < 29; ++y) {
        for (int x = 0; x < 37; ++x) {
            // Mixes x and y into the 24 colour bits, leaving alpha opaque.
            source.set(x, y, 0xFF000000u | static_cast<Pixel>((x * 7919 + y * 104729) & 0xFFFFFF));
        }
    }
    constexpr Pixel kUntouched = 0xFF123456u;
    for (const WithinCase& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas whole(23, 17);
        Canvas part(23, 17, 24, kUntouched);
        whole.dc().setStretchMode(c.mode);
        part.dc().setStretchMode(c.mode);
        // The reference: the same 37×29 to 23×17 stretch with no clip.
        stretchBlt(whole.dc(), 0, 0, 23, 17, source.dc(), 0, 0, 37, 29, RasterOperation::Copy);
        stretchBltWithin(part.dc(), c.columns, c.rows, 0, 0, 23, 17, source.dc(), 0, 0, 37, 29,
                         RasterOperation::Copy);
        for (int y = 0; y < 17; ++y) {
            for (int x = 0; x < 23; ++x) {
                const bool inside = x >= c.columns.first && x < c.columns.last &&
                                    y >= c.rows.first && y < c.rows.last;
                // Inside the clip, pixels must equal the reference exactly; outside it, they must
                // keep their initial value.
                EXPECT_EQ(part.at(x, y), inside ? whole.at(x, y) : kUntouched) << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace platform
