/*
 * Tests the menu screen through the whole game window: the title animation that hides the list and
 * ignores input, selection by keys and stylus with wrap-around, entries carried out on release,
 * where each main entry leads, the quit message, paging through picture packs, the marker before
 * the current pack, a pack choice kept across a restart, the reset that follows a size change, and
 * the tiled background. MenuTest's helpers locate entries and read the shown state from the fields
 * the menu reports (listRect, lineHeight, items, selection), reading them afresh on each call so
 * that they follow page changes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../game_window_fixture.h"
#include "game/game_state.h"
#include "platform/window/window_system.h"
#include "screens/menu/menu_layout.h"
#include "screens/screen_manager.h"

namespace screens {
namespace {

using platform::key::kAction;
using platform::key::kDown;
using platform::key::kUp;

// Indexes 0 to 4 here are the indexes tapEntry and the selection use.
const std::vector<std::string> kMainPage = {"New game", "Tutorial", "Picture packs", "About",
                                            "Quit"};
// 45 ticks of 25 ms make 1125 ms, which waitForTitle's 1200 ms passes with room to spare.
constexpr int kTitleTicks = 45;
constexpr int kTickMilliseconds = 25;

class MenuTest : public GameWindowTest {
protected:
    // The centre of entry `index` of the list shown.
    std::pair<int, int> entryCentre(int index) const {
        const ReportedLayout shown = layout();
        const gfx::Rect list = shown.rects.at("listRect");
        const int line = shown.ints.at("lineHeight");
        // With listRect {30, 170, 180, 100} and lineHeight 20, entry 2 is centred at (120, 220).
        return {list.x + list.width / 2, list.y + line * index + line / 2};
    }
    void tapEntry(int index) {
        const auto [x, y] = entryCentre(index);
        tap(x, y);
    }
    std::vector<std::string> items() const { return layout().lists.at("items"); }
    bool shows(const std::string& entry) const {
        const std::vector<std::string> shown = items();
        return std::find(shown.begin(), shown.end(), entry) != shown.end();
    }
    int selection() const { return layout().ints.at("selection"); }
    // Moves the highlight to the entry with that text and carries it out.
    void choose(const std::string& entry) {
        const std::vector<std::string> shown = items();
        // Checked first, since for an entry that is not shown the loop below would never end.
        const auto found = std::find(shown.begin(), shown.end(), entry);
        ASSERT_NE(found, shown.end()) << entry;
        // Down wraps around, so repeated presses reach the entry from any selection.
        while (items()[static_cast<std::size_t>(selection())] != entry) {
            key(kDown);
        }
        key(kAction);
    }
    std::u16string packName() const { return game::GameState::instance()->packName; }
};

TEST_F(MenuTest, ReportsItsLayoutUnderItsFieldNames) {
    open(240, 320);
    waitForTitle();
    const ReportedLayout shown = layout();
    EXPECT_TRUE(shown.bools.at("listVisible"));
    EXPECT_FALSE(shown.bools.at("pressed"));
    EXPECT_EQ(shown.lists.at("items"), kMainPage);
    EXPECT_EQ(shown.ints.at("selection"), 0);
    EXPECT_EQ(shown.ints.at("packPage"), 0);
    const int line = shown.ints.at("lineHeight");
    EXPECT_GT(line, 6);
    // 117 is the logo height, kept clear above the list, and 0 sets no width limit, as
    // titleGeometry gives for a handheld window; for 240x320 with a 20-pixel line this is {30,
    // 170, 180, 100}.
    EXPECT_EQ(shown.rects.at("listRect"), menuListRect(240, 320, line, 5, 117, 0));
    EXPECT_EQ(shown.rects.at("highlightRect"),
              menuHighlightRect(shown.rects.at("listRect"), line, 0));
}

TEST_F(MenuTest, TheTitleHidesTheListAndIgnoresInputForItsFortyFiveTicks) {
    open(240, 320);
    const gfx::Rect list = layout().rects.at("listRect");
    // The last tick of the title comes 46 ticks after the start.
    wait(kTitleTicks * kTickMilliseconds);
    EXPECT_FALSE(layout().bools.at("listVisible"));
    key(kDown);
    tap(list.x + 10, list.y + 2);
    key(kAction);
    EXPECT_EQ(currentScreen(), ScreenId::Menu);
    EXPECT_EQ(selection(), 0);
    EXPECT_FALSE(layout().bools.at("pressed"));

    // One more tick ends the title, and Action on the unchanged selection 0 opens New game.
    wait(kTickMilliseconds);
    EXPECT_TRUE(layout().bools.at("listVisible"));
    key(kAction);
    EXPECT_EQ(currentScreen(), ScreenId::NewGame);
}

TEST_F(MenuTest, UpAndDownWrapAround) {
    open(240, 320);
    waitForTitle();
    // Each case starts from selection 0: Up from 0 wraps to 4, and five Downs go round to 0.
    const std::pair<std::vector<std::uint32_t>, int> cases[] = {
        {{kUp}, 4},
        {{kDown}, 1},
        {{kUp, kUp, kDown}, 4},
        {{kDown, kDown, kDown, kDown, kDown}, 0},
    };
    for (const auto& [keys, expected] : cases) {
        // Down wraps, so this returns to 0 from any selection.
        while (selection() != 0) {
            key(kDown);
        }
        for (const std::uint32_t pressed : keys) {
            key(pressed);
        }
        EXPECT_EQ(selection(), expected);
    }
}

TEST_F(MenuTest, AHeldEntryCountsOnceAndIgnoresNavigation) {
    open(240, 320);
    waitForTitle();
    key(kDown);
    key(kDown);
    // A second press of Action while it is held is not counted, and Down and Up are ignored while
    // it is held, so the selection stays on Picture packs.
    keyDown(kAction);
    keyDown(kAction);
    keyDown(kDown);
    keyDown(kUp);
    EXPECT_TRUE(layout().bools.at("pressed"));
    EXPECT_EQ(selection(), 2);
    keyUp(kAction);
    // Page 1 of the packs shows that the release carried out entry 2.
    EXPECT_EQ(layout().ints.at("packPage"), 1);
    EXPECT_FALSE(layout().bools.at("pressed"));
    // A second release does nothing more.
    keyUp(kAction);
    EXPECT_EQ(layout().ints.at("packPage"), 1);
}

TEST_F(MenuTest, ATapOutsideTheListDoesNothing) {
    open(240, 320);
    waitForTitle();
    const gfx::Rect list = layout().rects.at("listRect");
    // One pixel past each edge: the right and bottom edges, at x + width and y + height, lie
    // outside the list.
    const std::pair<int, int> outside[] = {{list.x - 1, list.y + 5},
                                           {list.x + list.width, list.y + 5},
                                           {list.x + 5, list.y - 1},
                                           {list.x + 5, list.y + list.height}};
    for (const auto& [x, y] : outside) {
        tap(x, y);
        EXPECT_EQ(currentScreen(), ScreenId::Menu);
        EXPECT_EQ(selection(), 0);
        EXPECT_FALSE(layout().bools.at("pressed"));
    }
}

TEST_F(MenuTest, AnEntryTappedIsCarriedOutWhereverTheStylusIsLifted) {
    open(240, 320);
    waitForTitle();
    const auto [x, y] = entryCentre(2);
    down(x, y);
    EXPECT_EQ(selection(), 2);
    EXPECT_TRUE(layout().bools.at("pressed"));
    // A second press while held is ignored.
    const auto [otherX, otherY] = entryCentre(4);
    down(otherX, otherY);
    EXPECT_EQ(selection(), 2);
    // The release at (1, 1) is outside the list, yet entry 2 is still carried out.
    up(1, 1);
    EXPECT_EQ(layout().ints.at("packPage"), 1);
}

TEST_F(MenuTest, MainEntriesLeadWhereTheySay) {
    struct Case {
        int entry;
        ScreenId expected;
    };
    // Picture packs and Quit have tests of their own, and restart after each case brings back a
    // fresh menu.
    for (const Case c :
         {Case{0, ScreenId::NewGame}, Case{1, ScreenId::Tutorial}, Case{3, ScreenId::About}}) {
        open(240, 320);
        waitForTitle();
        tapEntry(c.entry);
        EXPECT_EQ(currentScreen(), c.expected) << c.entry;
        // Only the Tutorial entry sets the tutorial flag.
        EXPECT_EQ(game::GameState::instance()->tutorial, c.expected == ScreenId::Tutorial);
        restart(240, 320);
    }
}

TEST_F(MenuTest, QuitEndsTheMessageLoop) {
    open(240, 320);
    waitForTitle();
    tapEntry(4);
    platform::Message message;
    // Quit posts a quit message with code 0 instead of switching screen, and it is still queued
    // here for peekMessage to find.
    ASSERT_TRUE(platform::peekMessage(message));
    EXPECT_EQ(message.id, platform::message::kQuit);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(MenuTest, BuildingTheMenuStartsAFreshGame) {
    open(240, 320);
    game::GameState& game = *game::GameState::instance();
    game.points = 500;
    game.levelsCompleted = 3;
    game.setPhase(game::GamePhase::LevelOver);
    // Switching the menu to itself rebuilds it, which resets points, completed levels and phase,
    // and gives 5 hints.
    ScreenManager::instance()->switchTo(ScreenId::Menu, ScreenId::Menu);
    EXPECT_EQ(game.points, 0);
    EXPECT_EQ(game.levelsCompleted, 0);
    EXPECT_EQ(game.phase, game::GamePhase::Idle);
    EXPECT_EQ(game.hintsLeft, 5);
}

TEST_F(MenuTest, PackPagesReachAndChooseEveryPack) {
    // The counts cover no pack, packs that fit one page, and packs split over pages ending in
    // "...".
    for (const int packCount : {0, 3, 4, 5, 7}) {
        SCOPED_TRACE(std::to_string(packCount) + " packs");
        // Emptied so that each count sees only its own packs, which the restart below then loads.
        for (const auto& entry : std::filesystem::directory_iterator(packFolder())) {
            std::filesystem::remove(entry.path());
        }
        std::vector<std::string> names;
        for (int i = 0; i < packCount; ++i) {
            names.push_back("pack" + std::to_string(i));
            // Packs alternate between 3 and 4 levels.
            addPack(names.back(), 3 + i % 2);
        }
        restart(240, 320);
        waitForTitle();
        tapEntry(2);
        const std::vector<std::string> found = layout().lists.at("packNames");
        // Compared as sets, since packNames need not follow the order the packs were added in.
        EXPECT_EQ(std::set<std::string>(found.begin(), found.end()),
                  std::set<std::string>(names.begin(), names.end()));

        // Every pack, page by page, as the list shows them.
        std::vector<std::string> seen;
        // Each page holds "Back to menu", its packs and, if more follow, "...", with at most five
        // entries; the loop ends at the first page without "...".
        for (int page = 1;; ++page) {
            const std::vector<std::string> shown = items();
            ASSERT_EQ(layout().ints.at("packPage"), page);
            ASSERT_FALSE(shown.empty());
            EXPECT_EQ(shown.front(), "Back to menu");
            EXPECT_LE(shown.size(), 5u);
            const bool more = shown.back() == "...";
            seen.insert(seen.end(), shown.begin() + 1, shown.end() - (more ? 1 : 0));
            if (!more) {
                break;
            }
            choose("...");
        }
        // Read in page order, the packs give exactly the order of packNames.
        EXPECT_EQ(seen, found);
        // The head entry goes back to the main page.
        tapEntry(0);
        ASSERT_EQ(layout().ints.at("packPage"), 0);

        // Each one chosen becomes the current pack, and the menu goes back
        // to its main page.
        for (const std::string& name : found) {
            tapEntry(2);
            // Pages forward until the pack shows, and fails if no further page exists.
            while (!shows(name)) {
                ASSERT_TRUE(shows("...")) << name;
                choose("...");
            }
            choose(name);
            // The names are ASCII, so widening char by char gives the expected UTF-16 name.
            EXPECT_EQ(packName(), std::u16string(name.begin(), name.end()));
            EXPECT_EQ(layout().ints.at("packPage"), 0);
            EXPECT_EQ(items(), kMainPage);
        }
    }
}

TEST_F(MenuTest, TheMarkerStandsBeforeTheCurrentPackOnly) {
    addPack("classic");
    addPack("other");
    open(240, 320);
    waitForTitle();
    const auto markerColour = [&](int index) {
        const ReportedLayout shown = layout();
        const gfx::Rect list = shown.rects.at("listRect");
        const int row = shown.ints.at("lineHeight");
        // The marker is a square a third of a row wide, sampled at its centre.
        const int side = row / 3;
        // The square sits a third of a row in from the row's left, centred.
        return rgb(pixel(list.x + 5 + side + side / 2, list.y + row * index + row / 2));
    };
    // The main page marks nothing.
    EXPECT_NE(markerColour(1), 0xA500FFu);
    tapEntry(2);
    const std::vector<std::string> shown = items();
    // Index 0 is "Back to menu" and is skipped; only the row of "classic", the current pack here,
    // has the marker.
    for (int index = 1; index < static_cast<int>(shown.size()); ++index) {
        EXPECT_EQ(markerColour(index) == 0xA500FFu,
                  shown[static_cast<std::size_t>(index)] == "classic")
            << shown[static_cast<std::size_t>(index)];
    }
}

TEST_F(MenuTest, APackChosenIsPlayedNextAndKeptAfterARestart) {
    addPack("classic", 3);
    addPack("larger", 4);
    open(240, 320);
    waitForTitle();
    // Three levels come from "classic", the current pack at start.
    EXPECT_EQ(game::GameState::instance()->levelCount, 3);
    tapEntry(2);
    choose("larger");
    // Choosing a pack returns to the main page, so entry 0 is New game here.
    tapEntry(0);
    ASSERT_EQ(currentScreen(), ScreenId::NewGame);
    EXPECT_EQ(packName(), u"larger");
    EXPECT_EQ(game::GameState::instance()->levelCount, 4);
    EXPECT_TRUE(game::GameState::instance()->packModule);

    // The choice of "larger" and its four levels are still current after the restart.
    restart(240, 320);
    EXPECT_EQ(packName(), u"larger");
    EXPECT_EQ(game::GameState::instance()->levelCount, 4);
}

TEST_F(MenuTest, ASizeChangeGoesBackToTheMainPageAndReplaysTheTitle) {
    open(240, 320);
    waitForTitle();
    tapEntry(2);
    key(kDown);
    ASSERT_EQ(layout().ints.at("packPage"), 1);
    // A resize on a pack page returns to the main page with selection 0, hides the list while the
    // title plays again, and lays the list out for 320x240.
    resize(320, 240);
    ReportedLayout shown = layout();
    EXPECT_EQ(shown.ints.at("packPage"), 0);
    EXPECT_EQ(shown.ints.at("selection"), 0);
    EXPECT_EQ(shown.lists.at("items"), kMainPage);
    EXPECT_FALSE(shown.bools.at("listVisible"));
    EXPECT_EQ(shown.rects.at("listRect"),
              menuListRect(320, 240, shown.ints.at("lineHeight"), 5, 117, 0));
    waitForTitle();
    EXPECT_TRUE(layout().bools.at("listVisible"));
}

TEST_F(MenuTest, ASizeChangeDuringTheTitleKeepsTheListHiddenUntilTheNewTitleEnds) {
    open(240, 320);
    wait(600);
    // 600 ms into the title, the resize starts it over, so after another 1125 ms the list is still
    // hidden and Action is ignored; one more tick shows it.
    resize(320, 240);
    EXPECT_FALSE(layout().bools.at("listVisible"));
    wait(kTitleTicks * kTickMilliseconds);
    EXPECT_FALSE(layout().bools.at("listVisible"));
    key(kAction);
    EXPECT_EQ(currentScreen(), ScreenId::Menu);
    wait(kTickMilliseconds);
    EXPECT_TRUE(layout().bools.at("listVisible"));
}

TEST_F(MenuTest, WithoutAPackTheGroundIsPlainPurple) {
    open(240, 320);
    waitForTitle();
    // No pack was added, so there is no pack module to draw pictures from.
    ASSERT_FALSE(game::GameState::instance()->packModule);
    // Between the logo and the list: a tile a picture would fill, and one
    // that stays plain in any case.
    EXPECT_EQ(rgb(pixel(60, 130)), 0x9964C2u);
    EXPECT_EQ(rgb(pixel(20, 130)), 0x9964C2u);
}

TEST_F(MenuTest, WithAPackTheDrawnTilesShowPictures) {
    addPack("classic");
    open(240, 320);
    waitForTitle();
    // Between the logo and the list: a drawn tile (column 1, row 3) and a
    // plain one beside it.
    EXPECT_NE(rgb(pixel(60, 130)), 0x9964C2u);
    EXPECT_EQ(rgb(pixel(20, 130)), 0x9964C2u);
}

}  // namespace
}  // namespace screens
