/*
 * Checks that leaving the about page with Done puts a game or a tutorial back where the pause menu
 * left it. The PlayTest fixture drives the program with keys, taps and waits.
 * openAboutFromThePauseMenu walks the pause menu to the about entry and checks that the main
 * window shrank for the soft-key bar. Each test compares the game's state from before the page
 * with its state after.
 */
#include <gtest/gtest.h>

#include "../play/play_fixture.h"
#include "platform/window/window_system.h"
#include "screens/screen_manager.h"
#include "screens/screen_roles.h"

namespace screens::testing {
namespace {

// The about page opened from the pause menu of a game or a tutorial in
// progress, and left with its Done soft key.
class AboutReturnTest : public PlayTest {
protected:
    void openAboutFromThePauseMenu() {
        // The right soft key opens the menu, two Downs move to its third entry and Action opens
        // the about page.
        key(platform::key::kRightSoftKey);
        key(platform::key::kDown);
        key(platform::key::kDown);
        key(platform::key::kAction);
        ASSERT_EQ(currentScreen(), ScreenId::About);
        // While the page shows, the main window is 588 high, 52 rows less than the 640 that are
        // checked again after Done.
        EXPECT_EQ(platform::clientRect(platform::mainWindow()),
                  (platform::EdgeRect{0, 0, 480, 588}));
    }
};

TEST_F(AboutReturnTest, DoneGoesBackToTheLevelWithItsTimeAndFinds) {
    startGame();
    find(0);
    find(1);
    // The clock runs for three seconds before timeLeft is read, so a time that moved during the
    // page would show.
    wait(3000);
    const int timeLeft = game().timeLeft;
    openAboutFromThePauseMenu();
    EXPECT_EQ(layout().ints.at("returnScreen"), static_cast<int>(ScreenId::ResumeGame));
    // Twenty seconds on the about page must leave the level's time untouched.
    wait(20000);
    key(platform::key::kLeftSoftKey);
    ASSERT_EQ(currentScreen(), ScreenId::ResumeGame);
    EXPECT_EQ(platform::clientRect(platform::mainWindow()), (platform::EdgeRect{0, 0, 480, 640}));
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(game().timeLeft, timeLeft);
    EXPECT_EQ(game().foundCount, 2);
    EXPECT_EQ(flags("foundMarksShown"), (std::vector<bool>{true, true, false, false, false}));
    find(2);
    EXPECT_EQ(game().foundCount, 3);
}

TEST_F(AboutReturnTest, DoneGoesBackToTheTutorialAtItsStep) {
    startTutorial();
    tap(centreOf(0));
    tap(centreOf(0));
    ASSERT_EQ(game().tutorialStep, 2);
    openAboutFromThePauseMenu();
    EXPECT_EQ(layout().ints.at("returnScreen"), static_cast<int>(ScreenId::Tutorial));
    // The Done button of the soft-key bar below the main window.
    tap(100, 620);
    ASSERT_EQ(currentScreen(), ScreenId::Tutorial);
    EXPECT_TRUE(game().tutorial);
    EXPECT_EQ(game().tutorialStep, 2);
    tap(centreOf(0));
    EXPECT_EQ(game().tutorialStep, 3);
}

}  // namespace
}  // namespace screens::testing
