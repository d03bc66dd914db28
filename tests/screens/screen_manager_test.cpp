/*
 * Tests ScreenManager on a headless 300 x 200 window whose procedure paints through the manager's
 * current screen. The factory builds RecordingScreen objects tagged 1, 2 and so on in build order,
 * and all of them write to callLog. Each test can therefore compare the exact calls a switch
 * produces: the old screen's destruction, the new one's construction, onCreate, onSize, any
 * startLevel or resumeLevel, and the paint. Further tests cover switching without a window, with
 * an unknown id or with a factory that builds nothing, as well as the rect helpers, full-screen
 * activation and the tutorial flag the factory sees.
 */
#include "screens/screen_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "game/game_state.h"
#include "platform/backend/headless_backend.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/full_screen.h"
#include "platform/window/presentation.h"
#include "recording_screen.h"
#include "screens/activate_full_screen.h"
#include "screens/screen_rects.h"

namespace screens {
namespace {

// Shared by every RecordingScreen the factory builds; SetUp and startWithAScreen clear it.
std::vector<std::string> callLog;

// Paints through the current screen, as the program's window does.
platform::LResult testProcedure(platform::WindowHandle window, std::uint32_t id,
                                platform::WParam wParam, platform::LParam lParam) {
    // Only paint messages are handled here; every other message takes the default path.
    if (id != platform::message::kPaint) {
        return platform::defaultWindowProcedure(window, id, wParam, lParam);
    }
    platform::PaintSession session;
    // Paints only when a paint session starts, and calls onPaint only while a screen exists,
    // turning edges into x, y, width and height; for example, edges 0, 0, 300, 200 become {0, 0,
    // 300, 200}.
    if (platform::beginPaint(window, session)) {
        gfx::DrawContext context(session.context);
        if (Screen* screen = ScreenManager::instance()->currentScreen()) {
            const auto& a = session.area;
            screen->onPaint(context, {a.left, a.top, a.right - a.left, a.bottom - a.top});
        }
        platform::endPaint(window, session);
    }
    return 0;
}

class ScreenManagerTest : public ::testing::Test {
protected:
    // Each test gets a fresh window system with the headless backend and a visible 300 x 200
    // window.
    void SetUp() override {
        platform::resetWindowSystem();
        platform::installBackend(std::make_unique<platform::HeadlessBackend>());
        ASSERT_TRUE(platform::registerWindowClass("screens", testProcedure));
        platform::WindowDescription description;
        description.className = "screens";
        description.style = platform::style::kVisible;
        description.width = 300;
        description.height = 200;
        window = platform::createWindow(description);
        ASSERT_TRUE(window);
        manager = ScreenManager::instance();
        ASSERT_NE(manager, nullptr);
        // The factory ignores the id and always builds a RecordingScreen, so the log depends only
        // on the order in which the manager makes its calls.
        manager->setScreenFactory(
            [this](ScreenId) { return std::make_unique<RecordingScreen>(callLog, ++built); });
        // Cleared last, so nothing from setup stays in the log.
        callLog.clear();
    }
    void TearDown() override {
        // The manager goes first, destroying its current screen while callLog and the window
        // system still exist.
        ScreenManager::destroy();
        platform::resetWindowSystem();
        platform::installBackend(nullptr);
    }

    // Starts from a current screen tagged 1 and an empty log.
    void startWithAScreen() {
        manager->setWindow(window);
        // This switch builds screen 1; clearing afterwards leaves only the next switch's calls in
        // the log.
        manager->switchTo(ScreenId::Menu, ScreenId::Menu);
        callLog.clear();
    }

    platform::WindowHandle window;
    ScreenManager* manager = nullptr;
    int built = 0;
};

TEST_F(ScreenManagerTest, SwitchToDestroysBuildsCreatesSizesStartsAndPaints) {
    struct Case {
        ScreenId id;
        ScreenId returnId;
        std::vector<std::string> expected;
    };
    // Builds the expected log for a switch from screen 1 to screen 2. The onCreate entry is
    // expected to show return 0 and onSize the given value, so the return screen must be set
    // between those two calls. The tail holds the level call, if there is one.
    const auto calls = [&](std::initializer_list<std::string> tail, int returnId) {
        std::vector<std::string> result = {"1 destroy", "2 construct"};
        result.push_back("2 onCreate 0 window " + std::to_string(window.id) + " return 0");
        result.push_back("2 onSize 300 200 return " + std::to_string(returnId));
        result.insert(result.end(), tail);
        result.push_back("2 onPaint 0 0 300 200 unowned");
        return result;
    };
    // Only About, given ResumeGame, logs 5 at onSize; every other case expects 0, including Menu
    // given Scores.
    const Case cases[] = {
        {ScreenId::Menu, ScreenId::Scores, calls({}, 0)},
        {ScreenId::NewGame, ScreenId::Menu, calls({"2 startLevel"}, 0)},
        {ScreenId::About, ScreenId::ResumeGame, calls({}, 5)},
        {ScreenId::Scores, ScreenId::Menu, calls({}, 0)},
        {ScreenId::Tutorial, ScreenId::Menu, calls({"2 startLevel"}, 0)},
        {ScreenId::ResumeGame, ScreenId::Menu, calls({"2 resumeLevel"}, 0)},
    };
    for (const Case& c : cases) {
        // Reset so that the screen from startWithAScreen is again tag 1 and the new one tag 2.
        built = 0;
        startWithAScreen();
        EXPECT_EQ(manager->switchTo(c.id, c.returnId), 0);
        EXPECT_EQ(callLog, c.expected) << static_cast<int>(c.id);
        EXPECT_EQ(manager->currentScreenId(), c.id);
        platform::EdgeRect rect;
        // The paint ran inside switchTo, so no update region is left.
        EXPECT_FALSE(platform::getUpdateRect(window, rect));
    }
}

// A null handle still destroys the old screen, but the factory is never called.
TEST_F(ScreenManagerTest, WithoutAWindowTheOldScreenGoesAndNoneIsBuilt) {
    startWithAScreen();
    manager->setWindow({});
    EXPECT_EQ(manager->switchTo(ScreenId::Menu, ScreenId::Menu), 0);
    EXPECT_EQ(callLog, (std::vector<std::string>{"1 destroy"}));
    EXPECT_EQ(manager->currentScreen(), nullptr);
}

TEST_F(ScreenManagerTest, AnUnknownIdLeavesNoScreenAndNothingInvalidated) {
    // None of these values names a screen the manager builds; each one still destroys the old
    // screen and leaves no current id.
    for (const int id : {-1, 6, 42}) {
        built = 0;
        startWithAScreen();
        EXPECT_EQ(manager->switchTo(static_cast<ScreenId>(id), ScreenId::Menu), 0);
        EXPECT_EQ(callLog, (std::vector<std::string>{"1 destroy"})) << id;
        EXPECT_EQ(manager->currentScreen(), nullptr);
        EXPECT_FALSE(manager->currentScreenId());
        platform::EdgeRect rect;
        EXPECT_FALSE(platform::getUpdateRect(window, rect));
    }
}

TEST_F(ScreenManagerTest, AScreenThatCannotBeBuiltLeavesTheWindowPaintedWithNothing) {
    startWithAScreen();
    // A factory that returns an empty pointer; the old screen is still destroyed first.
    manager->setScreenFactory([](ScreenId) { return std::unique_ptr<Screen>(); });
    EXPECT_EQ(manager->switchTo(ScreenId::Scores, ScreenId::Menu), 0);
    EXPECT_EQ(callLog, (std::vector<std::string>{"1 destroy"}));
    EXPECT_EQ(manager->currentScreen(), nullptr);
    // It was invalidated and updated at once: nothing is left to paint.
    platform::EdgeRect rect;
    EXPECT_FALSE(platform::getUpdateRect(window, rect));
}

TEST_F(ScreenManagerTest, DestroyingTheManagerDestroysItsScreen) {
    startWithAScreen();
    ScreenManager::destroy();
    EXPECT_EQ(callLog, (std::vector<std::string>{"1 destroy"}));
}

// Right and bottom edges are excluded: {10, 10, 5, 5} holds x and y from 10 to 14, and an empty
// rect holds not even its own corner.
TEST(RectContains, RightAndBottomEdgesAreOutside) {
    const gfx::Rect r{10, 10, 5, 5};
    struct Case {
        int x;
        int y;
        bool inside;
    };
    const Case cases[] = {{10, 10, true},  {14, 14, true}, {15, 10, false},
                          {10, 15, false}, {9, 10, false}, {10, 9, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(rectContains(r, c.x, c.y), c.inside) << c.x << "," << c.y;
    }
    EXPECT_FALSE(rectContains({0, 0, 0, 0}, 0, 0));
}

TEST_F(ScreenManagerTest, InvalidateRectMarksTheEdgesOfTheRect) {
    // Clears the update region first, so only the invalidated rect remains; {10, 20, 30, 40} gives
    // edges 10, 20, 40 and 60.
    platform::updateWindow(window);
    invalidateRect({10, 20, 30, 40}, window);
    platform::EdgeRect rect;
    ASSERT_TRUE(platform::getUpdateRect(window, rect));
    EXPECT_EQ(rect, (platform::EdgeRect{10, 20, 40, 60}));
}

TEST_F(ScreenManagerTest, ActivateFullScreenHidesEverythingOnlyForStateOne) {
    struct Case {
        int state;
        bool hidden;
    };
    // States 0 and 2 leave all three parts of the full-screen mode off, and state 1 turns all
    // three on; the mode is reset before each case.
    for (const Case c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        platform::resetFullScreenMode();
        EXPECT_EQ(activateFullScreen(c.state, false, {}), 0);
        const platform::FullScreenMode expected{c.hidden, c.hidden, c.hidden};
        EXPECT_EQ(platform::fullScreenMode(), expected) << c.state;
    }
}

}  // namespace
}  // namespace screens

namespace screens {
namespace {

// The game screen decides at construction whether it plays the tutorial, so
// the flag must already be right when the screen is built.
TEST_F(ScreenManagerTest, TheTutorialFlagIsSetBeforeTheScreenIsBuilt) {
    // A folder of this process's own in the temporary directory serves as both the settings folder
    // and the program folder for GameState.
    const auto folder =
        std::filesystem::temp_directory_path() / ("tandrel-screens-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    platform::setSettingsFolder(folder);
    platform::setProgramFolder(folder);
    game::GameState* game = game::GameState::instance();
    ASSERT_NE(game, nullptr);
    bool seenAtConstruction = false;
    // Stores game->tutorial at the moment the factory runs, that is, when the screen is built.
    manager->setScreenFactory([&](ScreenId) {
        seenAtConstruction = game->tutorial;
        return std::make_unique<RecordingScreen>(callLog, ++built);
    });
    manager->setWindow(window);
    // Menu after Tutorial still sees true. The flag is set for Tutorial, cleared for NewGame and
    // ResumeGame, and otherwise left alone, so Scores after ResumeGame sees false.
    const std::pair<ScreenId, bool> cases[] = {
        {ScreenId::Tutorial, true}, {ScreenId::Menu, true},        {ScreenId::NewGame, false},
        {ScreenId::Tutorial, true}, {ScreenId::ResumeGame, false}, {ScreenId::Scores, false},
    };
    for (const auto& [id, expected] : cases) {
        manager->switchTo(id, ScreenId::Menu);
        EXPECT_EQ(seenAtConstruction, expected) << static_cast<int>(id);
    }
    // Drops the singleton and the settings folder before the folder is deleted, so later tests do
    // not start with them.
    game::GameState::destroyInstance();
    platform::setSettingsFolder({});
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace screens
