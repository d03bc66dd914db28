#include "platform/window/window_system.h"
#include "play_fixture.h"
#include "screens/screen_manager.h"
#include "screens/screen_roles.h"

namespace screens::testing {
namespace {

class PauseMenuTest : public PlayTest {
protected:
    // Leaves the about page the way it goes back: to the screen it was
    // opened for, whatever the page shows.
    void leaveAbout() {
        ASSERT_EQ(currentScreen(), ScreenId::About);
        const auto* about =
            dynamic_cast<ReturnsToScreen*>(ScreenManager::instance()->currentScreen());
        ASSERT_NE(about, nullptr);
        ScreenManager::instance()->switchTo(about->returnScreen, ScreenId::Menu);
        headless->advance(0);
    }
    void openAboutByKeys() {
        key(platform::key::kRightSoftKey);
        key(platform::key::kDown);
        key(platform::key::kDown);
        key(platform::key::kAction);
    }
};

// The menu button pauses on release; a tap on the bottom row of the pause
// menu chooses its last item, quit, which runs on release.
TEST_F(PauseMenuTest, TappingTheBottomRowQuits) {
    startGame();
    const gfx::Rect menu = rect("menuButton");
    press({menu.x + 2, menu.y + 2});
    EXPECT_TRUE(flag("menuButtonDown"));
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    release({menu.x + 2, menu.y + 2});
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
    EXPECT_FALSE(flag("menuButtonDown"));

    const gfx::Rect box = rect("pauseBox");
    tap({box.x - 1, box.y + 1});
    EXPECT_EQ(number("pauseSelection"), 0) << "a tap outside the menu chooses nothing";
    press({box.x + box.width / 2, box.y + box.height - 1});
    EXPECT_EQ(number("pauseSelection"), 3);
    EXPECT_TRUE(flag("pauseItemChosen"));
    EXPECT_EQ(rect("pauseHighlight"),
              (gfx::Rect{box.x, box.y + 3 * (box.height / 4), box.width, box.height / 4}));
    release({0, 0});
    platform::Message message;
    ASSERT_TRUE(platform::peekMessage(message));
    EXPECT_EQ(message.id, platform::message::kQuit);
    EXPECT_EQ(message.wParam, 0u);
}

// Up and down go round the four items; the action key chooses, its release
// runs the item. Nothing moves while the menu is up.
TEST_F(PauseMenuTest, KeysGoRoundTheItemsAndResumeGoesBack) {
    startGame();
    find(0);
    key(platform::key::kAction);
    ASSERT_EQ(game().phase, game::GamePhase::Paused);
    EXPECT_EQ(game().previousPhase, game::GamePhase::Playing);
    const struct {
        std::uint32_t key;
        int selection;
    } steps[] = {{platform::key::kUp, 3},   {platform::key::kDown, 0}, {platform::key::kDown, 1},
                 {platform::key::kDown, 2}, {platform::key::kDown, 3}, {platform::key::kDown, 0}};
    for (const auto& step : steps) {
        key(step.key);
        EXPECT_EQ(number("pauseSelection"), step.selection);
    }
    const int timeLeft = game().timeLeft;
    wait(10000);
    EXPECT_EQ(game().timeLeft, timeLeft);
    EXPECT_EQ(flags("foundMarks")[0], true) << "the mark stands still while paused";
    keyDown(platform::key::kAction);
    EXPECT_TRUE(flag("pauseItemChosen"));
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
    keyUp(platform::key::kAction);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(game().previousPhase, game::GamePhase::Paused);
    wait(2000);
    EXPECT_EQ(game().timeLeft, timeLeft - 2);
    EXPECT_EQ(flags("foundMarks")[0], false);
}

// The about page destroys the play screen; coming back resumes the level
// with the time and the finds it had, the finds shown at once.
TEST_F(PauseMenuTest, AboutAndBackKeepsTheTimeAndTheFinds) {
    startGame();
    find(0);
    find(1);
    find(2);
    wait(3000);
    const int timeLeft = game().timeLeft;
    openAboutByKeys();
    ASSERT_EQ(currentScreen(), ScreenId::About);
    EXPECT_EQ(
        dynamic_cast<ReturnsToScreen*>(ScreenManager::instance()->currentScreen())->returnScreen,
        ScreenId::ResumeGame);
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
    wait(20000);
    leaveAbout();
    ASSERT_EQ(currentScreen(), ScreenId::ResumeGame);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(game().timeLeft, timeLeft);
    EXPECT_EQ(game().foundCount, 3);
    EXPECT_EQ(game().comboLength, 0) << "the chain in progress is dropped";
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{0, 0, 0, 0}));
    const ReportedLayout l = layout();
    EXPECT_EQ(l.flagLists.at("foundMarksShown"),
              (std::vector<bool>{true, true, true, false, false}));
    EXPECT_EQ(l.flagLists.at("foundMarks"), (std::vector<bool>(5, false)));
    // In their final colours: green outer frames on both copies.
    for (const int copy : {0, 1}) {
        const gfx::Rect r = shownRect(1, copy);
        EXPECT_EQ(colourAt({r.x - 2, r.y - 2}), 0x00FF00u) << copy;
    }
    wait(1000);
    EXPECT_EQ(game().timeLeft, timeLeft - 1);
    find(3);
    EXPECT_EQ(game().foundCount, 4);
    EXPECT_EQ(flags("foundMarks"), (std::vector<bool>{false, false, false, true, false}));
}

// A level whose fifth find's mark had not finished when the about page
// opened ends again as won when it comes back; the teardown of the screen
// does not end it.
TEST_F(PauseMenuTest, ResumingALevelWithFiveFindsEndsItAsWon) {
    startGame();
    for (int slot = 0; slot < 5; ++slot) {
        find(slot);
    }
    openAboutByKeys();
    ASSERT_EQ(currentScreen(), ScreenId::About);
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
    EXPECT_EQ(game().previousPhase, game::GamePhase::Playing);
    leaveAbout();
    EXPECT_EQ(game().phase, game::GamePhase::LevelOver);
    EXPECT_TRUE(game().levelWon);
    const ReportedLayout l = layout();
    EXPECT_TRUE(l.bools.at("wonAnimation"));
    EXPECT_FALSE(l.bools.at("countdownTimer"));
    EXPECT_EQ(l.flagLists.at("foundMarksShown"), (std::vector<bool>(5, true)));
    EXPECT_EQ(game().comboCounts, (std::array<int, 4>{0, 0, 0, 0}));
}

// A size change while paused lays the screen out again and resumes play.
TEST_F(PauseMenuTest, ASizeChangeWhilePausedResumes) {
    startGame();
    find(0);
    key(platform::key::kRightSoftKey);
    ASSERT_EQ(game().phase, game::GamePhase::Paused);
    resize(640, 480);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(number("shownWidth"), 363);
    EXPECT_EQ(flags("foundMarksShown"), (std::vector<bool>{true, false, false, false, false}));
    find(1);
    EXPECT_EQ(game().foundCount, 2);
}

// Losing the focus pauses; getting it back leaves the pause menu up.
TEST_F(PauseMenuTest, DeactivationPausesAndReactivationDoesNotResume) {
    startGame();
    activate(false);
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
    activate(true);
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
    const int timeLeft = game().timeLeft;
    wait(5000);
    EXPECT_EQ(game().timeLeft, timeLeft);
}

}  // namespace
}  // namespace screens::testing
