#include "platform/window/window_system.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

class FindsTest : public PlayTest {};

constexpr platform::Pixel kRed = 0xFF0000;

// The displayed rectangle of a difference, grown by 2 pixels, is what a tap
// must hit: 2 pixels outside it finds, 3 pixels misses; on pictures shown at
// their size (240 x 155 at 240 x 320) and at half of it (960 x 620 at 480 x 640).
TEST_F(FindsTest, ATapTwoPixelsOutsideADifferenceFindsItAndThreeMisses) {
    struct Case {
        const char* side;
        int outside;
        bool finds;
    };
    const Case cases[] = {
        {"left", 2, true},  {"left", 3, false},  {"right", 2, true}, {"right", 3, false},
        {"above", 2, true}, {"above", 3, false}, {"below", 2, true}, {"below", 3, false},
    };
    struct Pack {
        const char16_t* name;
        int width;
        int height;
    };
    open(240, 320);
    for (const Pack pack : {Pack{u"classic", 240, 320}, Pack{u"big", 480, 640}}) {
        resize(pack.width, pack.height);
        game().selectPack(pack.name);
        for (const Case& c : cases) {
            startGame();
            const gfx::Rect r = shownRect(0, 0);
            const int midX = r.x + r.width / 2;
            const int midY = r.y + r.height / 2;
            const std::string side = c.side;
            const Point point = side == "left"    ? Point{r.x - c.outside, midY}
                                : side == "right" ? Point{r.x + r.width - 1 + c.outside, midY}
                                : side == "above" ? Point{midX, r.y - c.outside}
                                                  : Point{midX, r.y + r.height - 1 + c.outside};
            const std::string what = std::to_string(c.outside) + " pixels " + side + " on " +
                                     std::to_string(game().pictureWidth);
            tap(point);
            EXPECT_EQ(game().found[static_cast<std::size_t>(playedDifference(0))], c.finds) << what;
            if (c.finds) {
                EXPECT_EQ(game().foundCount, 1) << what;
                EXPECT_EQ(game().timeLeft, 130) << what;
            }
            backToMenu();
        }
    }
}

// The same place on either copy finds the difference, and its mark shows on
// both copies.
TEST_F(FindsTest, EitherCopyFindsTheDifferenceAndTheMarkShowsOnBoth) {
    for (const int copy : {0, 1}) {
        startGame();
        tap(centreOf(2, copy));
        EXPECT_TRUE(game().found[static_cast<std::size_t>(playedDifference(2))]) << copy;
        EXPECT_EQ(game().foundCount, 1);
        EXPECT_EQ(game().levelFinds, 1);
        EXPECT_EQ(flags("foundMarks"), (std::vector<bool>{true, false, false, false, false}));
        for (const int markedCopy : {0, 1}) {
            const gfx::Rect r = shownRect(2, markedCopy);
            // The outer frame, 2 pixels outside the difference, in red.
            EXPECT_EQ(colourAt({r.x - 2, r.y - 2}), kRed) << copy << " " << markedCopy;
            EXPECT_EQ(colourAt({r.x + r.width + 1, r.y + r.height + 1}), kRed)
                << copy << " " << markedCopy;
        }
        backToMenu();
    }
}

// Two finds a second apart make a chain of two with its popup; a third find
// two seconds later closes it (one combo of two) and starts a new chain.
TEST_F(FindsTest, AChainOfTwoShowsThePopupAndAThirdFindLaterClosesIt) {
    startGame();
    find(0);
    EXPECT_EQ(game().comboLength, 1);
    EXPECT_FALSE(flag("comboAnimation"));
    wait(1000);
    find(1);
    EXPECT_EQ(game().comboLength, 2);
    EXPECT_TRUE(flag("comboAnimation"));
    EXPECT_EQ(layout().texts.at("comboLabel"), "Combo x 2");
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{0, 0, 0, 0}));
    // The popup is gone after 35 ticks of 50 ms.
    wait(1800);
    EXPECT_FALSE(flag("comboAnimation"));
    wait(200);
    find(2);
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_EQ(game().comboLength, 1);
    EXPECT_EQ(game().foundCount, 3);
    EXPECT_EQ(game().timeLeft, 130 - 3);
}

// A miss costs 15 seconds, never less than 2 left; with less than 3 left
// the level is lost at once.
TEST_F(FindsTest, AMissCostsFifteenSecondsAndCanLoseTheLevel) {
    struct Case {
        int before;
        int after;
        game::GamePhase phase;
    };
    const Case cases[] = {
        {18, 3, game::GamePhase::Playing},
        {16, 2, game::GamePhase::LevelOver},
        {10, 2, game::GamePhase::LevelOver},
    };
    for (const Case& c : cases) {
        startGame();
        game().timeLeft = c.before;
        tap(emptyPlace());
        EXPECT_EQ(game().timeLeft, c.after) << c.before;
        EXPECT_EQ(game().phase, c.phase) << c.before;
        EXPECT_EQ(game().levelWon, false) << c.before;
        EXPECT_EQ(game().missMarker, 1) << c.before;
        EXPECT_EQ(game().comboLength, 0) << c.before;
        backToMenu();
    }
}

// The miss marks are a ring of five: the sixth miss restarts the first.
TEST_F(FindsTest, MissesShowCrossesFromARingOfFive) {
    startGame();
    for (int miss = 0; miss < 6; ++miss) {
        tap(emptyPlace());
    }
    EXPECT_EQ(game().missMarker, 1);
    EXPECT_EQ(flags("missMarks"), (std::vector<bool>(5, true)));
    EXPECT_EQ(game().timeLeft, 130 - 6 * 15);
    // A cross fades out over 30 ticks and is gone once stopped.
    wait(1600);
    EXPECT_EQ(flags("missMarks"), (std::vector<bool>(5, false)));
}

// The hint button acts on release: a hint finds the first unfound played
// difference at no cost in time and breaks the chain; without hints left it
// only breaks the chain.
TEST_F(FindsTest, HintsFindTheFirstUnfoundDifference) {
    startGame();
    find(0);
    const gfx::Rect hint = rect("hintButton");
    const Point button{hint.x + hint.width / 2, hint.y + hint.height / 2};
    press(button);
    EXPECT_TRUE(flag("hintButtonDown"));
    EXPECT_EQ(game().hintsLeft, 5);
    // Released anywhere, the button acts.
    release({5, 5});
    EXPECT_FALSE(flag("hintButtonDown"));
    EXPECT_EQ(game().hintsLeft, 4);
    EXPECT_TRUE(game().found[static_cast<std::size_t>(playedDifference(1))]);
    EXPECT_EQ(game().foundCount, 2);
    EXPECT_EQ(game().comboLength, 1) << "the hint broke the chain, and its find starts one";
    EXPECT_EQ(game().timeLeft, 130);

    // The left soft key is the same button.
    key(platform::key::kLeftSoftKey);
    EXPECT_EQ(game().hintsLeft, 3);
    EXPECT_TRUE(game().found[static_cast<std::size_t>(playedDifference(2))]);

    game().hintsLeft = 0;
    wait(200);
    find(3);
    ASSERT_EQ(game().comboLength, 2);
    tap(button);
    EXPECT_EQ(game().hintsLeft, 0);
    EXPECT_EQ(game().comboLength, 0);
    EXPECT_EQ(game().foundCount, 4);
}

// With all five found and the last mark still blinking a hint is spent and
// nothing else happens; on the level-over panel the left soft key uses none.
TEST_F(FindsTest, HintsAfterTheFifthFindAndOnThePanelChangeNothing) {
    startGame();
    for (int slot = 0; slot < 5; ++slot) {
        find(slot);
    }
    ASSERT_EQ(game().foundCount, 5);
    key(platform::key::kLeftSoftKey);
    EXPECT_EQ(game().hintsLeft, 4);
    EXPECT_EQ(game().foundCount, 5);
    EXPECT_EQ(game().comboLength, 0);
    wait(1700);
    ASSERT_EQ(game().phase, game::GamePhase::LevelOver);
    EXPECT_TRUE(game().levelWon);
    key(platform::key::kLeftSoftKey);
    EXPECT_EQ(game().hintsLeft, 4);
}

}  // namespace
}  // namespace screens::testing
