#include "play_fixture.h"

namespace screens::testing {
namespace {

struct LayoutCase {
    int width;
    int height;
    gfx::Rect copy;  // the top copy: left, top, shown width and height
    int buttonWidth;
    int buttonHeight;
    int bandTop;
    int bandHeight;
    int timeBarX;
    int timeBarWidth;
    int findsX;
    int hintX;
    int menuX;
    int cursorSide;
};

class LayoutTest : public PlayTest {};

// 240 x 155 pictures.
TEST_F(LayoutTest, LaysOutTheCopiesAndTheBandAtEverySize) {
    const LayoutCase cases[] = {
        // The handheld's worked examples.
        {240, 320, {0, 0, 240, 155}, 40, 10, 155, 10, 0, 120, 120, 160, 200, 20},
        {320, 240, {71, 0, 178, 115}, 40, 10, 115, 10, 71, 58, 129, 169, 209, 20},
        {480, 640, {0, 0, 480, 310}, 80, 20, 310, 20, 0, 240, 240, 320, 400, 20},
        {640, 480, {138, 0, 363, 235}, 40, 10, 235, 10, 138, 181, 331, 383, 435, 20},
        // The button size changes between a shown width of 479 and 480.
        {479, 640, {0, 3, 479, 309}, 40, 10, 312, 16, 0, 239, 263, 327, 391, 20},
        // Large windows: the buttons grow k = shown width / 240 times, and
        // wide copies shrink to leave the band room for them; the aiming
        // cursor grows with them.
        {1920, 1080, {554, 0, 812, 525}, 120, 30, 525, 30, 554, 406, 969, 1098, 1227, 60},
        {1080, 1920, {0, 121, 1080, 697}, 160, 40, 818, 284, 0, 540, 552, 724, 896, 80},
        // Wide copies of 480 pixels and more at a smaller height.
        {1000, 700, {237, 0, 526, 340}, 80, 20, 340, 20, 237, 263, 504, 588, 672, 20},
    };
    startGame();
    for (const LayoutCase& c : cases) {
        resize(c.width, c.height);
        const ReportedLayout l = layout();
        const std::string size = std::to_string(c.width) + " x " + std::to_string(c.height);
        EXPECT_EQ(l.ints.at("clientWidth"), c.width) << size;
        EXPECT_EQ(l.ints.at("clientHeight"), c.height) << size;
        EXPECT_EQ((gfx::Rect{l.ints.at("pictureLeft"), l.ints.at("pictureTop"),
                             l.ints.at("shownWidth"), l.ints.at("shownHeight")}),
                  c.copy)
            << size;
        EXPECT_EQ(l.ints.at("buttonWidth"), c.buttonWidth) << size;
        EXPECT_EQ(l.ints.at("buttonHeight"), c.buttonHeight) << size;
        EXPECT_EQ(l.ints.at("bandLeft"), c.copy.x) << size;
        EXPECT_EQ(l.ints.at("bandTop"), c.bandTop) << size;
        EXPECT_EQ(l.ints.at("bandHeight"), c.bandHeight) << size;
        const int barY = c.bandTop + (c.bandHeight - c.buttonHeight) / 2;
        EXPECT_EQ(l.rects.at("timeBar"),
                  (gfx::Rect{c.timeBarX, barY, c.timeBarWidth, c.buttonHeight}))
            << size;
        EXPECT_EQ(l.rects.at("findsBox"),
                  (gfx::Rect{c.findsX, barY, c.buttonWidth, c.buttonHeight}))
            << size;
        EXPECT_EQ(l.rects.at("hintButton"),
                  (gfx::Rect{c.hintX, barY, c.buttonWidth, c.buttonHeight}))
            << size;
        EXPECT_EQ(l.rects.at("menuButton"),
                  (gfx::Rect{c.menuX, barY, c.buttonWidth, c.buttonHeight}))
            << size;
        EXPECT_EQ(l.rects.at("cursor"),
                  (gfx::Rect{c.copy.x + c.copy.width / 2, c.copy.y + c.copy.height / 2,
                             c.cursorSide, c.cursorSide}))
            << size;
        // The copies, the band and the margins share the height exactly.
        EXPECT_EQ(
            2 * l.ints.at("pictureTop") + 2 * l.ints.at("shownHeight") + l.ints.at("bandHeight"),
            c.height)
            << size;
    }
}

// Below the layout's minimum the copies start at the top and nothing gets a
// negative size; a client too low for any copy lays out empty copies.
TEST_F(LayoutTest, ClientsBelowTheMinimumGetNoNegativeSizes) {
    const std::pair<int, int> sizes[] = {{240, 300}, {480, 635}, {60, 40}, {300, 12},
                                         {300, 10},  {300, 3},   {1, 1}};
    startGame();
    for (const auto& [width, height] : sizes) {
        resize(width, height);
        const ReportedLayout l = layout();
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        EXPECT_GE(l.ints.at("pictureTop"), 0) << size;
        EXPECT_GE(l.ints.at("shownWidth"), 0) << size;
        EXPECT_GE(l.ints.at("shownHeight"), 0) << size;
        EXPECT_LE(l.ints.at("shownWidth"), width) << size;
        EXPECT_GE(l.ints.at("bandHeight"), 0) << size;
        EXPECT_GE(l.rects.at("timeBar").width, 0) << size;
        EXPECT_LE(2 * l.ints.at("shownHeight"), height) << size;
        // The game still plays: the screen answers input.
        tap({width / 2, height / 2});
    }
}

}  // namespace
}  // namespace screens::testing
