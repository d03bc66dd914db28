#include <algorithm>
#include <set>

#include "platform/window/window_state.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

class TimersTest : public PlayTest {
protected:
    static std::set<std::uint32_t> timerIds() {
        std::set<std::uint32_t> ids;
        for (const auto& timer : platform::window_state::state().timers) {
            ids.insert(timer.id);
        }
        return ids;
    }
    // How many of the timers that ran before are still there.
    static std::size_t stillRunning(const std::set<std::uint32_t>& before) {
        const std::set<std::uint32_t> now = timerIds();
        return static_cast<std::size_t>(std::count_if(
            before.begin(), before.end(), [&](std::uint32_t id) { return now.contains(id); }));
    }
};

// Whichever way the player leaves a level, no countdown or animation timer
// of the play screen stays behind, and the display may sleep again.
TEST_F(TimersTest, NoTimerIsLeftBehindAfterLeavingALevel) {
    startGame();
    find(0);
    tap(emptyPlace());
    EXPECT_TRUE(headless->isScreenSaverInhibited());
    std::set<std::uint32_t> playing = timerIds();
    EXPECT_EQ(playing.size(), 2u) << "the countdown and the marks' timer";
    backToMenu();
    EXPECT_EQ(stillRunning(playing), 0u);
    EXPECT_FALSE(headless->isScreenSaverInhibited());

    startGame();
    game().timeLeft = 3;
    wait(1000);
    waitForPrompt();
    playing = timerIds();
    EXPECT_EQ(playing.size(), 1u) << "the prompt's timer";
    tap({10, 10});
    ASSERT_EQ(currentScreen(), ScreenId::Scores);
    EXPECT_EQ(stillRunning(playing), 0u);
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
