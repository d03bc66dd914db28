/*
 * Tests the raster drawing routines on small canvases, reading results back as rows of characters.
 * It covers solid fills with clipping and conversion to a mask, vertical and horizontal gradients,
 * lines at several pen widths, single pixels and rounded rectangles with pen and brush. A last
 * test checks that ContextStateSaver restores a context. Several cases use coordinates near
 * INT_MIN and INT_MAX, so clipping must happen without overflow or long loops.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/raster/context_state_saver.h"
#include "platform/raster/gradient_fill.h"
#include "platform/raster/line_drawing.h"
#include "platform/raster/round_rect.h"
#include "platform/raster/solid_fill.h"
#include "raster_test_support.h"

namespace platform {
namespace {

using testing::Canvas;
using testing::picture;
using Picture = std::vector<std::string>;

constexpr Pixel kPen = 0xFFFF0000;
constexpr Pixel kBrush = 0xFF00FF00;
// Black background shows as '.', the red pen colour as '#' and the green brush as 'o'; the tests
// expect colourValue(255, 0, 0) and colourValue(0, 255, 0) to land in the bitmap as these pixels.
const std::vector<std::pair<Pixel, char>> kLegend = {{0xFF000000, '.'}, {kPen, '#'}, {kBrush, 'o'}};

struct FillCase {
    int x, y, width, height;
    Picture expected;
};

TEST(FillSolid, FillsTheRectangleClippedToTheBitmap) {
    // Right and bottom edges are exclusive, so (1, 1) with width 2 fills columns 1 and 2 of row 1;
    // (-5, -5, 7, 6) reaches only column 1 and row 0, leaving two pixels. INT_MAX sizes from (3,
    // 2) must not overflow and fill only the last pixel, INT_MIN plus INT_MAX ends at -1 before
    // the bitmap, and zero or negative widths fill nothing.
    const FillCase cases[] = {
        {1, 1, 2, 1, {"....", ".##.", "...."}},
        {-5, -5, 7, 6, {"##..", "....", "...."}},
        {3, 2, INT_MAX, INT_MAX, {"....", "....", "...#"}},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, {"....", "....", "...."}},
        {1, 1, 0, 5, {"....", "....", "...."}},
        {1, 1, -2, 5, {"....", "....", "...."}},
    };
    for (const auto& c : cases) {
        Canvas canvas(4, 3);
        fillSolid(canvas.dc(), c.x, c.y, c.width, c.height, colourValue(255, 0, 0));
        EXPECT_EQ(picture(*canvas.bitmap, kLegend), c.expected) << c.x << "," << c.y;
    }
}

TEST(FillSolid, ColoursBecomeBlackOrWhiteInAMask) {
    // A 1-bit canvas: light grey turns white and pure blue turns black.
    Canvas mask(2, 1, 1);
    fillSolid(mask.dc(), 0, 0, 1, 1, colourValue(200, 200, 200));
    fillSolid(mask.dc(), 1, 0, 1, 1, colourValue(0, 0, 255));
    EXPECT_EQ(mask.at(0, 0), Bitmap::kMonochromeWhite);
    EXPECT_EQ(mask.at(1, 0), Bitmap::kMonochromeBlack);
}

// Builds a vertex from 8-bit channels, each shifted into the high byte of its 16-bit field, with
// alpha 0xFF00.
GradientVertex vertex(int x, int y, int red, int green, int blue) {
    return {x,
            y,
            static_cast<std::uint16_t>(red << 8),
            static_cast<std::uint16_t>(green << 8),
            static_cast<std::uint16_t>(blue << 8),
            0xFF00};
}

TEST(GradientFill, VerticalRowsRunLinearlyFromFirstToSecondColour) {
    Canvas canvas(2, 10);
    gradientFill(canvas.dc(), vertex(0, 0, 0, 255, 10), vertex(2, 10, 255, 0, 10),
                 GradientDirection::Vertical);
    // Red at row y is 255 * y / 9 rounded: row 1 gives 28.3 and so 28, row 2 gives 56.7 and so 57,
    // and the last row is exactly 255; green runs the other way and blue stays 10.
    const int expected[] = {0, 28, 57, 85, 113, 142, 170, 198, 227, 255};
    for (int y = 0; y < 10; ++y) {
        // Pixels hold alpha, red, green and blue from the top byte down.
        const Pixel pixel = 0xFF000000u | static_cast<Pixel>(expected[y]) << 16 |
                            static_cast<Pixel>(255 - expected[y]) << 8 | 10u;
        EXPECT_EQ(canvas.at(0, y), pixel) << y;
        EXPECT_EQ(canvas.at(1, y), pixel) << y;
    }
}

TEST(GradientFill, HorizontalClippedKeepsItsRamp) {
    Canvas canvas(3, 1);
    // Columns -2..2 of a 5-column ramp from 0 to 200: 0, 50, 100, 150, 200.
    gradientFill(canvas.dc(), vertex(-2, 0, 0, 0, 0), vertex(3, 1, 200, 200, 200),
                 GradientDirection::Horizontal);
    // Visible columns 0, 1 and 2 are ramp positions 2, 3 and 4, so each channel holds 100, 150 and
    // 200, that is 0x64, 0x96 and 0xC8.
    EXPECT_EQ(canvas.at(0, 0), 0xFF646464u);
    EXPECT_EQ(canvas.at(1, 0), 0xFF969696u);
    EXPECT_EQ(canvas.at(2, 0), 0xFFC8C8C8u);
}

struct LineCase {
    int x1, y1, x2, y2, width;
    Picture expected;
};

TEST(LineTo, LeavesOutTheEndPointAtEveryWidth) {
    // A 1-wide line stops one pixel short, so 0 to 4 draws columns 0 to 3, and a zero-length line
    // draws nothing. Wider pens stamp a square around each drawn point: width 3 from column 1 to 4
    // stamps points 1 to 3 and covers columns 0 to 4, rows 1 to 3. Width 5 stamps a square with
    // its corners cut off, and width 2 reaches one pixel up and to the left of each point.
    const LineCase cases[] = {
        {0, 0, 4, 0, 1, {"####..", "......", "......", "......", "......"}},
        {0, 0, 4, 2, 1, {"#.....", ".##...", "...#..", "......", "......"}},
        {4, 2, 0, 0, 1, {".#....", "..##..", "....#.", "......", "......"}},
        {1, 4, 1, 0, 1, {"......", ".#....", ".#....", ".#....", ".#...."}},
        {2, 2, 2, 2, 1, {"......", "......", "......", "......", "......"}},
        {1, 2, 4, 2, 3, {"......", "#####.", "#####.", "#####.", "......"}},
        {2, 2, 3, 2, 5, {".###..", "#####.", "#####.", "#####.", ".###.."}},
        {1, 1, 3, 1, 2, {"###...", "###...", "......", "......", "......"}},
        // Ends far outside the bitmap: only the visible part, no long walk.
        {INT_MIN, 3, INT_MAX, 3, 1, {"......", "......", "......", "######", "......"}},
        {-2000000000,
         -2000000000,
         2000000000,
         2000000000,
         1,
         {"#.....", ".#....", "..#...", "...#..", "....#."}},
    };
    for (const auto& c : cases) {
        Canvas canvas(6, 5);
        canvas.dc().selectPen({colourValue(255, 0, 0), c.width});
        canvas.dc().moveTo(c.x1, c.y1);
        lineTo(canvas.dc(), c.x2, c.y2);
        EXPECT_EQ(picture(*canvas.bitmap, kLegend), c.expected)
            << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2 << " width " << c.width;
        // The current position moves to the end point even though that pixel is not drawn.
        EXPECT_EQ(canvas.dc().positionX(), c.x2);
        EXPECT_EQ(canvas.dc().positionY(), c.y2);
    }
}

TEST(SetPixel, SetsInsideAndIgnoresOutside) {
    Canvas canvas(2, 2);
    setPixel(canvas.dc(), 1, 0, colourValue(255, 0, 0));
    setPixel(canvas.dc(), -1, 0, colourValue(255, 0, 0));
    setPixel(canvas.dc(), 2, 1, colourValue(255, 0, 0));
    // INT_MIN is ignored like any other coordinate outside the bitmap.
    setPixel(canvas.dc(), 0, INT_MIN, colourValue(255, 0, 0));
    EXPECT_EQ(picture(*canvas.bitmap, kLegend), (Picture{".#", ".."}));
}

struct RoundRectCase {
    int left, top, right, bottom, corner, penWidth;
    bool hollow;
    Picture expected;
};

TEST(RoundRect, OutlinesWithThePenAndFillsWithTheBrush) {
    // Right and bottom are exclusive, so 0 to 8 by 0 to 6 covers the whole canvas. A corner of 0
    // keeps square corners, while 4, and 6 with a 2-wide pen, leave out the corner pixels. A
    // hollow brush leaves the inside untouched. A rectangle from -3 to 3 shows only its lower
    // right part: brush in columns and rows 0 and 1, outline in column and row 2.
    const RoundRectCase cases[] = {
        {0,
         0,
         8,
         6,
         0,
         1,
         false,
         {"########", "#oooooo#", "#oooooo#", "#oooooo#", "#oooooo#", "########"}},
        {0,
         0,
         8,
         6,
         4,
         1,
         false,
         {".######.", "#oooooo#", "#oooooo#", "#oooooo#", "#oooooo#", ".######."}},
        {0,
         0,
         8,
         6,
         6,
         2,
         false,
         {".######.", "########", "##oooo##", "##oooo##", "########", ".######."}},
        {1,
         1,
         7,
         5,
         0,
         1,
         true,
         {"........", ".######.", ".#....#.", ".#....#.", ".######.", "........"}},
        {-3,
         -3,
         3,
         3,
         0,
         1,
         false,
         {"oo#.....", "oo#.....", "###.....", "........", "........", "........"}},
    };
    for (const auto& c : cases) {
        Canvas canvas(8, 6);
        canvas.dc().selectPen({colourValue(255, 0, 0), c.penWidth});
        canvas.dc().selectBrush({colourValue(0, 255, 0), c.hollow});
        roundRect(canvas.dc(), c.left, c.top, c.right, c.bottom, c.corner, c.corner);
        EXPECT_EQ(picture(*canvas.bitmap, kLegend), c.expected)
            << c.left << "," << c.top << " corner " << c.corner << " pen " << c.penWidth;
    }
}

TEST(ContextStateSaver, PutsBackEveryPieceOfState) {
    Canvas canvas(1, 1);
    DeviceContext& dc = canvas.dc();
    dc.setTextColour(1);
    dc.setBackgroundColour(2);
    dc.setBackgroundMode(BackgroundMode::Transparent);
    dc.setStretchMode(StretchMode::Bilinear);
    dc.selectPen({3, 4});
    dc.selectBrush({5, true});
    dc.moveTo(6, 7);
    {
        // Everything set inside this block must be undone when the saver goes out of scope: both
        // colours, both modes, pen, brush and the current position.
        ContextStateSaver saver(dc);
        dc.setTextColour(10);
        dc.setBackgroundColour(20);
        dc.setBackgroundMode(BackgroundMode::Opaque);
        dc.setStretchMode(StretchMode::Nearest);
        dc.selectPen({30, 40});
        dc.selectBrush({50, false});
        dc.moveTo(60, 70);
    }
    EXPECT_EQ(dc.textColour(), 1u);
    EXPECT_EQ(dc.backgroundColour(), 2u);
    EXPECT_EQ(dc.backgroundMode(), BackgroundMode::Transparent);
    EXPECT_EQ(dc.stretchMode(), StretchMode::Bilinear);
    EXPECT_EQ(dc.pen().colour, 3u);
    EXPECT_EQ(dc.pen().width, 4);
    EXPECT_EQ(dc.brush().colour, 5u);
    EXPECT_TRUE(dc.brush().hollow);
    EXPECT_EQ(dc.positionX(), 6);
    EXPECT_EQ(dc.positionY(), 7);
}

}  // namespace
}  // namespace platform
