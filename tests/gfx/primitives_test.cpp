/*
 * Pins the drawing primitives to exact pixels on small 24-bit canvases that start black, rendering
 * each canvas as rows of characters so a whole expected picture can be written inline. Cases cover
 * frame borders and clipping, inclusive line end points, clipped fills, the percent alpha of
 * blendRect, rounded outlines, off-canvas plots and the placement of gradient bands. A last test
 * sets every piece of device-context state to distinct values and checks that each primitive puts
 * them all back.
 */
#include "gfx/primitives.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gfx/surface.h"

namespace gfx {
namespace {

constexpr platform::Pixel kBlack = 0xFF000000;
constexpr Colour kRed{255, 0, 0, 255};
constexpr Colour kBlue{0, 0, 255, 255};

struct Canvas {
    Surface surface;
    Canvas(int width, int height) {
        // A default DrawContext is passed as the reference; createWithFormat must return 0 for the
        // canvas to exist.
        const DrawContext noReference;
        EXPECT_EQ(surface.createWithFormat(noReference, width, height, 1, 24), 0);
    }
    DrawContext& dc() { return surface.context(); }
    platform::Pixel at(int x, int y) const { return surface.bitmap()->pixel(x, y); }
    // '#' for red, '.' for black, '?' for anything else.
    std::vector<std::string> picture() const {
        std::vector<std::string> rows;
        for (int y = 0; y < surface.height(); ++y) {
            std::string row;
            for (int x = 0; x < surface.width(); ++x) {
                const platform::Pixel pixel = at(x, y);
                // 0xFFFF0000 is opaque red, the pixel kRed draws on this canvas.
                row += pixel == 0xFFFF0000 ? '#' : pixel == kBlack ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
};

using Picture = std::vector<std::string>;

struct FrameCase {
    Rect rect;
    int penWidth;
    Picture expected;
};

TEST(DrawFrame, CoversExactlyTheBorderPixels) {
    // Each row is rect, pen width, then picture. A 1 x 1 frame draws nothing, while a 2 x 2 frame
    // is all border. The last rect spans -2..2 on both axes, so only its right column and bottom
    // row at 2 show.
    const FrameCase cases[] = {
        {{1, 1, 2, 2}, 1, {".....", ".##..", ".##..", ".....", "....."}},
        {{1, 1, 1, 1}, 1, {".....", ".....", ".....", ".....", "....."}},
        {{0, 0, 5, 4}, 1, {"#####", "#...#", "#...#", "#####", "....."}},
        {{1, 1, 3, 3}, 1, {".....", ".###.", ".#.#.", ".###.", "....."}},
        {{-2, -2, 5, 5}, 1, {"..#..", "..#..", "###..", ".....", "....."}},
    };
    for (const auto& c : cases) {
        Canvas canvas(5, 5);
        drawFrame(canvas.dc(), c.rect, kRed, c.penWidth);
        EXPECT_EQ(canvas.picture(), c.expected)
            << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    }
}

TEST(DrawLine, IncludesTheEndPoint) {
    Canvas canvas(5, 3);
    // (0, 0) to (4, 2) lights five pixels, end point (4, 2) included; a line from a point to
    // itself lights that one point.
    drawLine(canvas.dc(), 0, 0, 4, 2, 1, kRed);
    EXPECT_EQ(canvas.picture(), (Picture{"#....", ".##..", "...##"}));
    Canvas dot(3, 3);
    drawLine(dot.dc(), 1, 1, 1, 1, 1, kRed);
    EXPECT_EQ(dot.picture(), (Picture{"...", ".#.", "..."}));
}

TEST(FillRect, FillsTheRectangleClipped) {
    Canvas canvas(4, 3);
    // {2, -1, 5, 3} covers x 2..6 and y -1..1; clipped to the 4 x 3 canvas, that leaves x 2..3 on
    // rows 0 and 1.
    fillRect(canvas.dc(), {2, -1, 5, 3}, kRed);
    EXPECT_EQ(canvas.picture(), (Picture{"..##", "..##", "...."}));
}

struct BlendCase {
    int percent;
    platform::Pixel expected;  // blue over black
};

TEST(BlendRect, OpacityPercentBecomesTheByteScale) {
    // percent * 255 / 100: 100 -> 255, 50 -> 127, 0 -> 0 (nothing changes).
    const BlendCase cases[] = {
        {100, 0xFF0000FF},
        {50, 0xFF00007F},
        {0, kBlack},
        {40, 0xFF000066},
    };
    for (const auto& c : cases) {
        Canvas canvas(3, 1);
        blendRect(canvas.dc(), {1, 0, 1, 1},
                  {kBlue.red, kBlue.green, kBlue.blue, static_cast<std::uint8_t>(c.percent)});
        EXPECT_EQ(canvas.at(1, 0), c.expected) << c.percent;
        EXPECT_EQ(canvas.at(0, 0), kBlack);
        EXPECT_EQ(canvas.at(2, 0), kBlack);
    }
}

TEST(DrawRoundRect, OutlinesAndFills) {
    Canvas canvas(7, 5);
    // Black fill, a red outline of width 1 and 4 as the corner value: the four corner pixels are
    // not red.
    drawRoundRect(canvas.dc(), {0, 0, 7, 5}, 4, {0, 0, 0, 255}, kRed, 1);
    EXPECT_EQ(canvas.picture(), (Picture{".#####.", "#.....#", "#.....#", "#.....#", ".#####."}));
}

TEST(PlotPixel, SetsOnePixel) {
    Canvas canvas(3, 2);
    plotPixel(canvas.dc(), 2, 1, kRed);
    // (3, 1) is past the right edge of the 3-wide canvas and changes nothing.
    plotPixel(canvas.dc(), 3, 1, kRed);
    EXPECT_EQ(canvas.picture(), (Picture{"...", "..#"}));
}

struct GradientCase {
    int height;
    int percent;
    int firstRows;     // solid first colour
    int gradientRows;  // from first to second colour
    int secondRows;    // solid second colour; any rows left stay untouched
};

TEST(FillGradient, BandIsCentredWithSolidMarginsAndAnOddRowLeftAlone) {
    const GradientCase cases[] = {
        {10, 60, 2, 6, 2},
        {10, 100, 0, 10, 0},
        {10, 50, 2, 5, 2},  // 10 - 5 is odd: the bottom row stays black
        {7, 0, 3, 0, 3},
    };
    const Colour first{200, 10, 10, 255};
    const Colour second{10, 10, 200, 255};
    for (const auto& c : cases) {
        Canvas canvas(2, c.height);
        fillGradient(canvas.dc(), {0, 0, 2, c.height}, first, second, true, c.percent);
        // Red channel of column 1; the gradient checks follow it from 200 at the band's first row
        // down to 10 at its last.
        const auto redOf = [&](int y) { return static_cast<int>((canvas.at(1, y) >> 16) & 0xFF); };
        int y = 0;
        for (; y < c.firstRows; ++y) {
            EXPECT_EQ(canvas.at(0, y), 0xFFC80A0Au) << c.height << "/" << c.percent << " row " << y;
        }
        for (int g = 0; g < c.gradientRows; ++g, ++y) {
            if (g == 0) {
                EXPECT_EQ(redOf(y), 200) << "row " << y;
            } else {
                EXPECT_LT(redOf(y), redOf(y - 1)) << "row " << y;
            }
            if (g == c.gradientRows - 1) {
                EXPECT_EQ(redOf(y), 10) << "row " << y;
            }
        }
        for (int s = 0; s < c.secondRows; ++s, ++y) {
            EXPECT_EQ(canvas.at(0, y), 0xFF0A0AC8u) << c.height << "/" << c.percent << " row " << y;
        }
        for (; y < c.height; ++y) {
            EXPECT_EQ(canvas.at(0, y), kBlack) << c.height << "/" << c.percent << " row " << y;
        }
    }
}

TEST(FillGradient, HorizontalRunsLeftToRight) {
    Canvas canvas(3, 1);
    // Columns step 0, 1/2 and 2/2 of the way, giving red 0, 100, 200 and green 0, 50, 100, so the
    // last column reaches the second colour.
    fillGradient(canvas.dc(), {0, 0, 3, 1}, {0, 0, 0, 255}, {200, 100, 0, 255}, false, 100);
    EXPECT_EQ(canvas.at(0, 0), 0xFF000000u);
    EXPECT_EQ(canvas.at(1, 0), 0xFF643200u);
    EXPECT_EQ(canvas.at(2, 0), 0xFFC86400u);
}

TEST(Primitives, LeaveTheContextStateAsTheyFoundIt) {
    const std::vector<std::pair<const char*, std::function<void(DrawContext&)>>> primitives = {
        {"drawFrame",
         [](DrawContext& dc) {
             drawFrame(dc, {0, 0, 4, 4}, kRed, 2);
         }},
        {"drawLine", [](DrawContext& dc) { drawLine(dc, 0, 0, 3, 3, 3, kRed); }},
        {"fillRect",
         [](DrawContext& dc) {
             fillRect(dc, {0, 0, 4, 4}, kRed);
         }},
        {"blendRect",
         [](DrawContext& dc) {
             blendRect(dc, {0, 0, 4, 4}, {1, 2, 3, 50});
         }},
        {"drawRoundRect",
         [](DrawContext& dc) {
             drawRoundRect(dc, {0, 0, 4, 4}, 2, kBlue, kRed, 1);
         }},
        {"fillGradient",
         [](DrawContext& dc) {
             fillGradient(dc, {0, 0, 4, 4}, kRed, kBlue, true, 50);
         }},
    };
    for (const auto& [name, draw] : primitives) {
        Canvas canvas(4, 4);
        platform::DeviceContext& dc = *canvas.dc().handle();
        // Each state value is distinct, so a primitive that leaves its own colour, mode, pen or
        // brush selected is caught by name.
        dc.setTextColour(platform::colourValue(1, 2, 3));
        dc.setBackgroundColour(platform::colourValue(4, 5, 6));
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
        dc.selectPen({platform::colourValue(7, 8, 9), 5});
        dc.selectBrush({platform::colourValue(10, 11, 12), true});
        draw(canvas.dc());
        EXPECT_EQ(dc.textColour(), platform::colourValue(1, 2, 3)) << name;
        EXPECT_EQ(dc.backgroundColour(), platform::colourValue(4, 5, 6)) << name;
        EXPECT_EQ(dc.backgroundMode(), platform::BackgroundMode::Transparent) << name;
        EXPECT_EQ(dc.pen().colour, platform::colourValue(7, 8, 9)) << name;
        EXPECT_EQ(dc.pen().width, 5) << name;
        EXPECT_EQ(dc.brush().colour, platform::colourValue(10, 11, 12)) << name;
        EXPECT_TRUE(dc.brush().hollow) << name;
    }
}

}  // namespace
}  // namespace gfx
