#include "platform/window/window_state.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

class TimersTest : public PlayTest {
protected:
    std::size_t timersLeft() const { return platform::window_state::state().timers.size(); }
};

// Whichever way the player leaves a level, no countdown or animation timer
// of the play screen stays behind, and the display may sleep again.
TEST_F(TimersTest, NoTimerIsLeftBehindAfterLeavingALevel) {
    startGame();
    find(0);
    tap(emptyPlace());
    EXPECT_TRUE(headless->isScreenSaverInhibited());
    EXPECT_GE(timersLeft(), 2u);
    backToMenu();
    EXPECT_EQ(timersLeft(), 0u);
    EXPECT_FALSE(headless->isScreenSaverInhibited());

    startGame();
    game().timeLeft = 3;
    wait(1000);
    waitForPrompt();
    tap({10, 10});
    ASSERT_EQ(screenId(), ScreenId::Scores);
    EXPECT_EQ(timersLeft(), 0u);
    EXPECT_FALSE(headless->isScreenSaverInhibited());
}

// The display is kept awake while the countdown runs, not while paused,
// not on the level-over panel and not in the tutorial.
TEST_F(TimersTest, TheDisplayStaysAwakeOnlyWhileTheCountdownRuns) {
    startGame();
    EXPECT_TRUE(headless->isScreenSaverInhibited());
    key(platform::key::kRightSoftKey);
    EXPECT_FALSE(headless->isScreenSaverInhibited());
    key(platform::key::kAction);
    EXPECT_TRUE(headless->isScreenSaverInhibited()) << "resumed";
    game().timeLeft = 3;
    wait(1000);
    ASSERT_EQ(game().phase, game::GamePhase::LevelOver);
    EXPECT_FALSE(headless->isScreenSaverInhibited());
    backToMenu();
    startTutorial();
    EXPECT_FALSE(headless->isScreenSaverInhibited());
}

}  // namespace
}  // namespace screens::testing
