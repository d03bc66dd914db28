#include "platform/settings/settings_store.h"
#include "platform/window/window_system.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

class ScoringTest : public PlayTest {
protected:
    // Five finds: three quick ones, then two far enough apart to be alone.
    void winWithAComboOfThree() {
        find(0);
        find(1);
        find(2);
        wait(2000);
        find(3);
        wait(2000);
        find(4);
        wait(1700);
        ASSERT_EQ(game().phase, game::GamePhase::LevelOver);
        ASSERT_TRUE(game().levelWon);
        ASSERT_EQ(game().comboCounts, (std::array<int, 4>{0, 1, 0, 0}));
    }
};

// Points come when the player leaves the panel: 10 a second left and the
// combo bonuses. The prompt must blink first.
TEST_F(ScoringTest, AWonLevelWithFortySecondsAndAComboOfThreeIsWorth900) {
    startGame();
    winWithAComboOfThree();
    game().timeLeft = 40;
    tap(centreOf(0));
    EXPECT_EQ(game().phase, game::GamePhase::LevelOver) << "the title still runs";
    waitForPrompt();
    tap(centreOf(0));
    EXPECT_EQ(game().points, 900);
    // The next level: one more completed, the first tier's limit, nothing found.
    EXPECT_EQ(game().levelsCompleted, 1);
    EXPECT_EQ(game().orderPos, 1);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(game().timeLimit, 130);
    EXPECT_EQ(game().timeLeft, 130);
    EXPECT_EQ(game().foundCount, 0);
    EXPECT_EQ(game().levelFinds, 0);
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{0, 0, 0, 0}));
    const ReportedLayout l = layout();
    EXPECT_FALSE(l.bools.at("promptAnimation"));
    EXPECT_TRUE(l.bools.at("countdownTimer"));
    EXPECT_EQ(l.flagLists.at("foundMarksShown"), (std::vector<bool>(5, false)));
    EXPECT_EQ(currentScreen(), ScreenId::NewGame);
}

TEST_F(ScoringTest, PointsStopAt9999999) {
    startGame();
    winWithAComboOfThree();
    game().points = 9'999'500;
    game().timeLeft = 40;
    waitForPrompt();
    key(platform::key::kAction);
    EXPECT_EQ(game().points, 9'999'999);
}

// The chain in progress counts at the end of a lost level; the two seconds
// left are worth 20. The result goes into the table and the settings file,
// and the high-score screen follows.
TEST_F(ScoringTest, ALostLevelWithAChainOfTwoIsWorth220AndIsRecorded) {
    startGame();
    find(0);
    find(1);
    game().timeLeft = 3;
    wait(1000);
    ASSERT_EQ(game().phase, game::GamePhase::LevelOver);
    EXPECT_FALSE(game().levelWon);
    EXPECT_EQ(game().timeLeft, 2);
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{1, 0, 0, 0}));
    EXPECT_TRUE(flag("lostAnimation"));
    waitForPrompt();
    tap({10, 10});
    EXPECT_EQ(game().points, 220);
    EXPECT_EQ(currentScreen(), ScreenId::Scores);
    ASSERT_EQ(game().scores.size(), 1u);
    EXPECT_EQ(game().scores[0], (game::ScoreEntry{0, 220}));
    const auto stored = platform::readSetting("Software\\Varnoth\\Tandrel\\", "score");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->data.size(), 84u);
    EXPECT_EQ(stored->data[0], 1);
    EXPECT_EQ(stored->data[4], 0);
    EXPECT_EQ(stored->data[8] | (stored->data[9] << 8), 220);
}

// A 130-second level with no miss is lost on the 128th tick.
TEST_F(ScoringTest, TheCountdownLosesA130SecondLevelOnItsTick128) {
    startGame();
    wait(127000);
    EXPECT_EQ(game().timeLeft, 3);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(number("tickCount"), 127);
    wait(1000);
    EXPECT_EQ(game().timeLeft, 2);
    EXPECT_EQ(game().phase, game::GamePhase::LevelOver);
    EXPECT_FALSE(flag("countdownTimer"));
    // Taps do nothing until the prompt blinks.
    tap({10, 10});
    EXPECT_EQ(currentScreen(), ScreenId::NewGame);
}

// With five found and the last mark blinking, the time stays at 2 and the
// level is won when the mark finishes.
TEST_F(ScoringTest, FiveFoundWithTimeRunningOutIsStillWon) {
    startGame();
    for (int slot = 0; slot < 5; ++slot) {
        find(slot);
    }
    game().timeLeft = 3;
    wait(1700);
    EXPECT_EQ(game().timeLeft, 2);
    EXPECT_EQ(game().phase, game::GamePhase::LevelOver);
    EXPECT_TRUE(game().levelWon);
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{0, 0, 0, 1}));
}

}  // namespace
}  // namespace screens::testing
