/*
 * Tests panel and menu-list drawing by painting into a TargetBitmap filled with one background
 * colour and checking chosen pixels against known colours. For the panel, each border piece is
 * compared with a bitmap built by blending the same image resource into the same box. Everything
 * outside the decoration must still be background. The fixture sets a screen size before each test
 * and clears it after.
 */
#include "gfx/panel.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/colour.h"
#include "gfx/menu_list.h"
#include "platform/image/image_codec.h"
#include "platform/raster/alpha_blend.h"
#include "platform/resources/module.h"
#include "platform/window/screen_metrics.h"
#include "tests/gfx/target_bitmap.h"

namespace gfx {
namespace {

using testing::TargetBitmap;

constexpr platform::Pixel kBackground = 0xFF204060u;
constexpr platform::Pixel kPurple = 0xFFA500FFu;
constexpr platform::Pixel kPalePink = 0xFFFFDBFFu;
constexpr platform::Pixel kPaleGreen = 0xFFCEFF9Cu;
constexpr platform::Pixel kDarkGreen = 0xFF669538u;

class PanelTest : public ::testing::Test {
protected:
    // 240 x 320 is set before drawing; TearDown resets it with an empty size so the setting does
    // not carry into other tests.
    void SetUp() override { platform::setScreenSize({240, 320}); }
    void TearDown() override { platform::setScreenSize({}); }
};

TEST_F(PanelTest, DrawsFaceBordersAndPiecesAroundThePanel) {
    TargetBitmap target(240, 200);
    target.fill(kBackground);
    const Rect panel{40, 40, 120, 80};
    // The update rectangle covers the whole target, so the face, the borders and all six pieces
    // are expected.
    drawPanel(target.context, {0, 0, 240, 200}, panel);

    EXPECT_EQ(target.at(40, 40), kPalePink);
    EXPECT_EQ(target.at(159, 119), kPalePink);
    // The left and top borders: a purple outer band, pale pink inside.
    int purpleLeft = 0;
    // x 20..39 on row 80 crosses the left border: six of those pixels are purple, and x 39, next
    // to the face, is pale pink.
    for (int x = 20; x < 40; ++x) {
        purpleLeft += target.at(x, 80) == kPurple;
    }
    EXPECT_EQ(purpleLeft, 6);
    EXPECT_EQ(target.at(39, 80), kPalePink);
    EXPECT_EQ(target.at(100, 39), kPalePink);
    // Each piece is its bitmap blended into exactly its box: the right edge (13 x 16) stretched to
    // the panel's 80 rows, the bottom edge (16 x 13) to its 120 columns, the corners
    // bottom-right (13 x 14), top-left (10 x 11), top-right (12 x 11) and bottom-left (10 x 13)
    // at their own size.
    struct Piece {
        int resourceId;
        Rect box;
    };
    const Piece pieces[] = {{109, {160, 40, 13, 80}},  {110, {40, 120, 120, 13}},
                            {111, {160, 120, 13, 14}}, {112, {30, 29, 10, 11}},
                            {113, {160, 29, 12, 11}},  {114, {30, 120, 10, 13}}};
    for (const Piece& piece : pieces) {
        SCOPED_TRACE(piece.resourceId);
        const auto bitmap = platform::loadImageResource(
            platform::programModule(), static_cast<std::uint16_t>(piece.resourceId));
        ASSERT_NE(bitmap, nullptr);
        // A memory context with the resource bitmap selected serves as the blend source; the
        // bitmap is deselected again before both go out of scope.
        const auto source = platform::DeviceContext::createMemory(nullptr);
        source->selectBitmap(bitmap.get());
        TargetBitmap expected(240, 200);
        expected.fill(kBackground);
        platform::alphaBlend(*expected.device, piece.box.x, piece.box.y, piece.box.width,
                             piece.box.height, *source, 0, 0, bitmap->width(), bitmap->height(),
                             platform::BlendFunction{255, true});
        source->selectBitmap(nullptr);
        for (int y = piece.box.y; y < piece.box.y + piece.box.height; ++y) {
            for (int x = piece.box.x; x < piece.box.x + piece.box.width; ++x) {
                ASSERT_EQ(target.at(x, y), expected.at(x, y)) << x << "," << y;
            }
        }
    }
    // Outside the decoration nothing changes.
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 240; ++x) {
            // The decoration spans x 30..172 and y 29..133: the top-left corner starts at (30,
            // 29), the right pieces end at 160 + 13 = 173, and the bottom-right corner ends at 120
            // + 14 = 134.
            if (x < 30 || y < 29 || x >= 173 || y >= 134) {
                ASSERT_EQ(target.at(x, y), kBackground) << x << "," << y;
            }
        }
    }
}

TEST_F(PanelTest, UpdateCoveringOnlyTheFaceFillsOnlyTheFace) {
    TargetBitmap target(240, 200);
    target.fill(kBackground);
    const Rect panel{40, 40, 120, 80};
    // The update rectangle lies inside the face, yet the whole face (40..159 x 40..119) is filled,
    // while borders and pieces stay background.
    drawPanel(target.context, {60, 60, 40, 40}, panel);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 240; ++x) {
            const bool inPanel = x >= 40 && y >= 40 && x < 160 && y < 120;
            ASSERT_EQ(target.at(x, y), inPanel ? kPalePink : kBackground) << x << "," << y;
        }
    }
}

std::vector<const char16_t*> entries() {
    return {u"New", u"Tutorial", u"Scores", u"Quit"};
}

TEST_F(PanelTest, MenuListRowsHighlightAndMarker) {
    struct Case {
        bool pressed;
        platform::Pixel fill;
        platform::Pixel text;
    };
    for (const Case c : {Case{false, kPaleGreen, kDarkGreen}, Case{true, kDarkGreen, kPaleGreen}}) {
        TargetBitmap target(240, 200);
        target.fill(kBackground);
        Font font;
        font.setPixelHeight(12);
        const auto items = entries();
        // Entry 1 is highlighted; u"New" names entry 0 as the one that carries a marker.
        drawMenuList(target.context, {0, 0, 240, 200}, {20, 40, 200, 100}, font, items, 1,
                     c.pressed, u"New");
        // Rows of 25 pixels from (25, 40), 186 wide: row 1 is (25, 65, 186, 25).
        EXPECT_EQ(target.at(25, 65), c.text) << "frame";
        EXPECT_EQ(target.at(210, 89), c.text) << "frame";
        EXPECT_EQ(target.at(27, 67), c.fill) << "fill";
        // Bands at x 20 and x 215, beside the row frame, take the text colour in the highlighted
        // row.
        EXPECT_EQ(target.at(20, 70), c.text) << "left band";
        EXPECT_EQ(target.at(215, 70), c.text) << "right band";
        // Row 0, ending at y 64, and row 2, starting at y 90, keep the face colour.
        EXPECT_EQ(target.at(27, 90), kPalePink) << "row 2 is not highlighted";
        EXPECT_EQ(target.at(27, 64), kPalePink) << "row 0 is not highlighted";
        // The marker of "New": a square of 8 at (33, 48), in the entry's colour.
        EXPECT_EQ(target.at(33, 48), kPurple);
        EXPECT_EQ(target.at(40, 55), kPurple);
        EXPECT_EQ(target.at(41, 48), kPalePink);
        EXPECT_EQ(target.at(32, 48), kPalePink);
        // The panel's face reaches 4 pixels below the list.
        EXPECT_EQ(target.at(100, 143), kPalePink);
    }
}

TEST_F(PanelTest, MenuListWithoutSelectionOrMarkerHasNoHighlight) {
    TargetBitmap target(240, 200);
    target.fill(kBackground);
    Font font;
    font.setPixelHeight(12);
    const auto items = entries();
    drawMenuList(target.context, {0, 0, 240, 200}, {20, 40, 200, 100}, font, items, -1, false,
                 nullptr);
    for (int y = 40; y < 140; ++y) {
        // The columns where frame and bands would be with a highlight (20, 24..26, 211, 215) stay
        // pale pink on every row of the list.
        for (int x : {20, 24, 25, 26, 211, 215}) {
            ASSERT_EQ(target.at(x, y), kPalePink) << x << "," << y;
        }
    }
    EXPECT_EQ(target.at(33, 48), kPalePink);
}

}  // namespace
}  // namespace gfx
