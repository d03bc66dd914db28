/*
 * Tests the high-score screen in two ways. The helpers scoresTableLayout, scoresColumns and
 * scoreRowTexts are called directly with fixed numbers. The other tests go through a real game
 * window: showScores fills the shared GameState singleton and switches to the Scores screen, and
 * then the reported layout, the pixels or the current screen are checked. The game's own entry is
 * picked out by the levels and points stored in GameState, and the highlighted-row cases depend on
 * that.
 */
#include <gtest/gtest.h>

#include "../game_window_fixture.h"
#include "game/game_state.h"
#include "platform/window/window_system.h"
#include "screens/scores/score_rows.h"
#include "screens/scores/scores_layout.h"
#include "screens/screen_manager.h"

namespace screens {
namespace {

// Traced for 240 x 320: 9 rows of 17 make a list 153 high, and 320 - 40 - 153 = 127 leaves three
// gaps of 42 with 1 over, so the list starts at 42 + 40 + 42 = 124; width 240 - 60 = 180 starts at
// 30. For 320 x 240, 240 - 40 - 153 = 47 gives gaps of 15 and a list top of 70.
TEST(ScoresLayout, ThreeEqualGaps) {
    struct Case {
        int width, height, titleHeight, rowHeight;
        int rowCount, gap;
        gfx::Rect list;
    };
    const Case cases[] = {
        // 16 rows would fit; the one-digit rank column shows nine.
        {240, 320, 40, 17, 9, 42, {30, 124, 180, 153}},
        {320, 240, 40, 17, 9, 15, {30, 70, 260, 153}},
        // Each gap holds the table's frame.
        {240, 100, 40, 17, 1, 14, {30, 68, 180, 17}},
        // A large window: a centred column as wide as the logo at scale 4.
        {1920, 1080, 120, 81, 9, 77, {498, 274, 924, 729}},
        // Lower than the title: no rows and no gaps, rather than huge ones.
        {240, 30, 40, 17, 0, 0, {30, 40, 180, 0}},
        {240, 320, 40, 0, 0, 93, {30, 226, 180, 0}},
    };
    // Each mismatch is reported with the case's height, to tell the cases apart.
    for (const Case& c : cases) {
        const ScoresTableLayout layout =
            scoresTableLayout(c.width, c.height, c.titleHeight, c.rowHeight);
        EXPECT_EQ(layout.rowCount, c.rowCount) << c.height;
        EXPECT_EQ(layout.gap, c.gap) << c.height;
        EXPECT_EQ(layout.listRect, c.list) << c.height;
    }
}

// With the list {30, 124, 180, 153}: 180 - 6 - 6 - 1 - (9 + 50 + 56) = 52 is split into two gaps
// of 26, so the level column starts at 71, the points column at 147, and the points column ends at
// 203.
TEST(ScoresLayout, ColumnsKeepSixPixelsFromTheEdgesWithTwoEqualGaps) {
    const ScoresColumns columns = scoresColumns({30, 124, 180, 153}, 9, 50, 56);
    EXPECT_EQ(columns.rank.x, 36);
    EXPECT_EQ(columns.rank.width, 9);
    EXPECT_EQ(columns.level.x, 36 + 9 + 26);
    EXPECT_EQ(columns.points.x, columns.level.x + 50 + 26);
    EXPECT_EQ(columns.points.x + columns.points.width, 30 + 180 - 6 - 1);
}

class ScoresTest : public GameWindowTest {
protected:
    // The table and this game's levels and points are set before the switch, so the Scores screen
    // finds them when it is built; Menu is passed as the screen to return to.
    void showScores(std::vector<game::ScoreEntry> table, int levels, int points) {
        game::GameState& game = *game::GameState::instance();
        game.scores = std::move(table);
        game.levelsCompleted = levels;
        game.points = points;
        ScreenManager::instance()->switchTo(ScreenId::Scores, ScreenId::Menu);
    }
};

// Each size restarts the window, so the layout is worked out again for that size with an empty
// table.
TEST_F(ScoresTest, LayoutSharesTheHeightInThreeEqualGaps) {
    for (const auto& [width, height] :
         {std::pair{240, 320}, std::pair{480, 640}, std::pair{1920, 1080}, std::pair{320, 240}}) {
        restart(width, height);
        showScores({}, 0, 0);
        const ReportedLayout shown = layout();
        const gfx::Rect title = shown.rects.at("titleRect");
        const gfx::Rect list = shown.rects.at("listRect");
        // The title's top is the first gap, so the space between the title and the list must match
        // it exactly.
        const int gap = title.y;
        EXPECT_EQ(list.y - (title.y + title.height), gap) << width;
        // Below the list the space may be up to 2 larger, because the height left over is not
        // always divisible by three, as in 127 = 3 x 42 + 1.
        const int below = height - (list.y + list.height);
        EXPECT_GE(below, gap) << width;
        EXPECT_LE(below, gap + 2) << width;
        EXPECT_EQ(title.x, (width - title.width) / 2) << width;
        EXPECT_EQ(list.x, (width - list.width) / 2) << width;
        // Leaves at least 30 pixels on each side.
        EXPECT_LE(list.width, width - 60) << width;
        // The frame stays inside the window.
        EXPECT_GE(gap, 14) << width;
        EXPECT_GT(shown.ints.at("rowCount"), 0);
        EXPECT_LE(shown.ints.at("rowCount"), 9);
    }
}

// An absent row keeps its rank, index + 1, and shows a dash for both level and points.
TEST_F(ScoresTest, RowTexts) {
    struct Case {
        int index;
        bool present;
        int levels, points;
        ScoreRowTexts expected;
    };
    const Case cases[] = {
        {0, true, 3, 1250, {u"1", u"Level 3", u"1250"}},
        {8, true, 0, 0, {u"9", u"Level 0", u"0"}},
        {4, false, 0, 0, {u"5", u"-", u"-"}},
    };
    open(240, 320);
    for (const Case& c : cases) {
        const ScoreRowTexts texts = scoreRowTexts(c.index, c.present, c.levels, c.points);
        EXPECT_EQ(texts.rank, c.expected.rank);
        EXPECT_EQ(texts.level, c.expected.level);
        EXPECT_EQ(texts.points, c.expected.points);
    }
}

// The highlight goes to the first entry that matches both levels and points; no match, or a match
// only past the ninth shown row, gives -1.
TEST_F(ScoresTest, HighlightedRow) {
    using Entry = game::ScoreEntry;
    const std::vector<Entry> ten = {{9, 900}, {8, 800}, {7, 700}, {6, 600}, {5, 500},
                                    {4, 400}, {3, 300}, {2, 200}, {1, 100}, {0, 50}};
    struct Case {
        const char* what;
        std::vector<Entry> table;
        Entry game;
        int expected;
    };
    const Case cases[] = {
        {"empty table", {}, {0, 0}, -1},
        {"the game's row", {{5, 900}, {3, 400}, {1, 100}}, {3, 400}, 1},
        {"two equal rows: the upper", {{5, 900}, {3, 400}, {3, 400}}, {3, 400}, 1},
        {"same points, other level", {{5, 900}, {2, 400}}, {3, 400}, -1},
        {"the tenth entry is not shown", ten, {0, 50}, -1},
        {"the ninth is", ten, {1, 100}, 8},
    };
    open(240, 320);
    for (const Case& c : cases) {
        showScores(c.table, c.game.levels, c.game.points);
        // At 240 x 320 there are 9 rows whatever the table's length, so every highlight index is
        // checked against the same row count.
        EXPECT_EQ(layout().ints.at("rowCount"), 9) << c.what;
        EXPECT_EQ(layout().ints.at("highlightedRow"), c.expected) << c.what;
    }
}

TEST_F(ScoresTest, TheHighlightedRowIsDrawnInItsOwnColours) {
    open(240, 320);
    showScores({{5, 900}, {3, 400}, {3, 400}}, 3, 400);
    const ReportedLayout shown = layout();
    const gfx::Rect level = shown.rects.at("levelColumn");
    // Searches for the colour anywhere in one row's band of the level column, with rows
    // level.height apart.
    const auto rowHas = [&](int row, std::uint32_t colour) {
        for (int y = level.y + row * level.height; y < level.y + (row + 1) * level.height; ++y) {
            for (int x = level.x; x < level.x + level.width; ++x) {
                if (rgb(pixel(x, y)) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    constexpr std::uint32_t kPaleGreen = 0xCEFF9C;
    constexpr std::uint32_t kPurple = 0xA500FF;
    EXPECT_TRUE(rowHas(1, kPaleGreen));
    EXPECT_FALSE(rowHas(1, kPurple));
    // Row 2 holds the same entry as row 1 but stays purple: only the upper of two equal rows is
    // highlighted.
    for (const int row : {0, 2, 3}) {
        EXPECT_FALSE(rowHas(row, kPaleGreen)) << row;
        EXPECT_TRUE(rowHas(row, kPurple)) << row;
    }
}

TEST_F(ScoresTest, AnyKeyPressOrTapGoesBackToTheMenu) {
    open(240, 320);
    // Tries the action key, a soft key and a plain letter, switching back to Scores before each.
    for (const std::uint32_t pressed :
         {platform::key::kAction, platform::key::kLeftSoftKey, std::uint32_t{'A'}}) {
        showScores({}, 0, 0);
        keyUp(pressed);
        EXPECT_EQ(currentScreen(), ScreenId::Scores) << "a release alone";
        keyDown(pressed);
        EXPECT_EQ(currentScreen(), ScreenId::Menu) << pressed;
    }
    showScores({}, 0, 0);
    // A stylus release alone is ignored as well; only the press leaves the screen.
    up(200, 300);
    EXPECT_EQ(currentScreen(), ScreenId::Scores);
    down(200, 300);
    EXPECT_EQ(currentScreen(), ScreenId::Menu);
}

}  // namespace
}  // namespace screens
