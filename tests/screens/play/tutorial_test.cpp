#include "play_fixture.h"

namespace screens::testing {
namespace {

class TutorialTest : public PlayTest {};

// Four taps page through the texts; then only the first find counts, misses
// cost nothing, and once its mark has blinked the next tap returns to the menu.
TEST_F(TutorialTest, FromTheFirstTextBackToTheMenu) {
    startTutorial();
    EXPECT_TRUE(game().tutorial);
    EXPECT_FALSE(flag("countdownTimer"));
    EXPECT_EQ(game().tutorialStep, 0);
    for (int step = 1; step <= 4; ++step) {
        tap(centreOf(0));
        EXPECT_EQ(game().tutorialStep, step);
        EXPECT_EQ(game().foundCount, 0) << "taps on the texts find nothing";
    }
    tap(emptyPlace());
    EXPECT_EQ(game().timeLeft, 130);
    EXPECT_EQ(flags("missMarks")[0], true);
    find(1);
    EXPECT_EQ(game().foundCount, 1);
    find(2);
    EXPECT_TRUE(game().found[static_cast<std::size_t>(playedDifference(2))]);
    EXPECT_EQ(game().foundCount, 1) << "only the first find counts";
    EXPECT_EQ(flags("foundMarks"), (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(game().tutorialStep, 4);
    wait(1700);
    EXPECT_EQ(game().tutorialStep, 5);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    wait(200000);
    EXPECT_EQ(game().timeLeft, 130) << "the tutorial has no countdown";
    tap(centreOf(3));
    EXPECT_EQ(currentScreen(), ScreenId::Menu);
}

}  // namespace
}  // namespace screens::testing
