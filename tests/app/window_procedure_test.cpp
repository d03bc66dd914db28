/*
 * Calls windowProcedure directly with a table of messages and checks two things: the value it
 * returns, and the one call the recording screen logs. Further tests cover notify results, Escape
 * release minimising the window, window creation and destruction, and painting. Each of these is
 * checked both with and without a current screen.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless_backend.h"
#include "shell_test_fixture.h"

namespace app {
namespace {

namespace msg = platform::message;

// Holds one message with packed parameters, the logged call expected without its "0 " screen
// prefix, and the value windowProcedure must return.
struct Row {
    std::uint32_t message;
    platform::WParam wParam;
    platform::LParam lParam;
    const char* call;  // what the screen receives, nullptr for nothing
    // The same value is expected whether or not a screen exists.
    platform::LResult result;
};

// wParam and lParam values are chosen so that every half that must be split
// off has something in the other half.
const Row kRows[] = {
    {msg::kSize, 0, 320 | (240 << 16), "onSize 320 240 return 0", 1},
    {msg::kSize, 0, 320, nullptr, 1},
    {msg::kSize, 0, 240 << 16, nullptr, 1},
    {msg::kActivate, 1 | (1 << 16), 9, "onActivate 1 1 9", 0},
    {msg::kActivate, 2, 0, "onActivate 2 0 0", 0},
    {msg::kActivate, 0 | (3 << 16), 0, "onActivate 0 0 0", 0},
    {msg::kKeyDown, 0x25, 0, "onKeyDown 37", 0},
    {msg::kKeyUp, 0x0D, 0, "onKeyUp 13", 0},
    {msg::kCommand, 0x10065, 7, "onCommand 101 7", 0},
    {msg::kTimer, 12345, 0, "onTimer 12345", 0},
    {msg::kHorizontalScroll, 4u | (0xFFFEu << 16), 3, "onHScroll 4 -2 3", 1},
    {msg::kVerticalScroll, 5 | (300 << 16), 0, "onVScroll 5 300 0", 1},
    {msg::kInitMenuPopup, 77, 2 | (9 << 16), "onInitMenuPopup 77 2", 0},
    {msg::kMouseMove, 1, 10 | (20 << 16), "onStylusMove 1 10 20", 0},
    {msg::kLeftButtonDown, 1, 0xFFFF | (5 << 16), "onStylusDown 1 65535 5", 0},
    {msg::kLeftButtonUp, 0, 7 | (8 << 16), "onStylusUp 0 7 8", 0},
    {4321, 1, 2, nullptr, 0},  // anything else: the default procedure
};

TEST_F(ShellTest, EveryRoutedMessageReachesItsOperationAndAnswersTheTableValue) {
    const platform::WindowHandle window = createMainWindow();
    ASSERT_TRUE(window);
    // Some worked rows from the table. A size with either half zero logs nothing but still returns
    // 1. For command 0x10065, the low half 101 is passed and the high half is dropped. A
    // horizontal scroll high half of 0xFFFE arrives as -2, while a vertical one of 300 stays
    // positive. A stylus x of 0xFFFF arrives as 65535.
    for (const Row& row : kRows) {
        // Cleared for each row, so each row sees only its own calls, and window creation's own
        // entries are never compared.
        log.clear();
        EXPECT_EQ(windowProcedure(window, row.message, row.wParam, row.lParam), row.result)
            << row.message;
        const std::vector<std::string> expected =
            row.call ? std::vector<std::string>{std::string("0 ") + row.call}
                     : std::vector<std::string>{};
        EXPECT_EQ(log, expected) << row.message << " " << row.wParam;
    }
}

// With the screen manager gone, every table row still returns its value, notify answers 1, and
// nothing is logged.
TEST_F(ShellTest, WithoutAScreenTheSameValuesAreAnswered) {
    const platform::WindowHandle window = createMainWindow();
    screens::ScreenManager::destroy();
    log.clear();
    for (const Row& row : kRows) {
        EXPECT_EQ(windowProcedure(window, row.message, row.wParam, row.lParam), row.result)
            << row.message;
    }
    EXPECT_EQ(windowProcedure(window, msg::kNotify, 3, 0), 1);
    EXPECT_TRUE(log.empty());
}

// The answer is inverted: a screen result of 0 makes the procedure return 1, and any other result,
// 1 or -4, makes it return 0. The screen is called each time.
TEST_F(ShellTest, NotifyAnswersOneOnlyWhenTheScreenHandledIt) {
    const platform::WindowHandle window = createMainWindow();
    auto* screen = dynamic_cast<screens::RecordingScreen*>(
        screens::ScreenManager::instance()->currentScreen());
    ASSERT_NE(screen, nullptr);
    // Its address travels as lParam, so the header must stay alive across every call in the loop.
    platform::NotificationHeader header{window, 3, 55};
    const auto lParam = reinterpret_cast<platform::LParam>(&header);
    for (const auto& [screenResult, answer] : {std::pair{0, 1}, {1, 0}, {-4, 0}}) {
        log.clear();
        screen->notifyResult = screenResult;
        EXPECT_EQ(windowProcedure(window, msg::kNotify, 3, lParam), answer) << screenResult;
        EXPECT_EQ(log, (std::vector<std::string>{"0 onNotify 3 55"}));
    }
}

// Releasing Escape (27) reaches the screen first and then minimises the window; without a screen
// it still minimises. Releasing Enter or pressing Escape does not minimise. raise() restores the
// window between checks, so each minimise is observed afresh.
TEST_F(ShellTest, EscapeReleasedGoesBackAfterTheScreenAlsoWithoutOne) {
    const platform::WindowHandle window = createMainWindow();
    EXPECT_EQ(windowProcedure(window, msg::kKeyUp, 27, 0), 0);
    EXPECT_EQ(log.back(), "0 onKeyUp 27");
    EXPECT_TRUE(headless->isMinimised());

    headless->raise();
    screens::ScreenManager::destroy();
    EXPECT_EQ(windowProcedure(window, msg::kKeyUp, 27, 0), 0);
    EXPECT_TRUE(headless->isMinimised());

    headless->raise();
    windowProcedure(window, msg::kKeyUp, 13, 0);
    windowProcedure(window, msg::kKeyDown, 27, 0);
    EXPECT_FALSE(headless->isMinimised());
}

// log[1] is not checked. log[2] shows the window's 240 by 320 description size passed to onSize.
TEST_F(ShellTest, CreateStoresTheWindowAndOpensTheMenu) {
    const platform::WindowHandle window = createMainWindow();
    auto* manager = screens::ScreenManager::instance();
    EXPECT_EQ(manager->window(), window);
    EXPECT_EQ(manager->currentScreenId(), screens::ScreenId::Menu);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "0 construct");
    EXPECT_EQ(log[2], "0 onSize 240 320 return 0");
}

TEST_F(ShellTest, DestroyPostsQuit) {
    const platform::WindowHandle window = createMainWindow();
    headless->advance(0);
    // After the close, the window no longer exists and a quit message with wParam 0 is queued.
    EXPECT_EQ(windowProcedure(window, msg::kClose, 0, 0), 0);  // close becomes destroy
    EXPECT_FALSE(platform::isWindow(window));
    platform::Message message;
    ASSERT_TRUE(platform::peekMessage(message));
    EXPECT_EQ(message.id, msg::kQuit);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(ShellTest, PaintWithAnEmptyUpdateRegionPaintsNothing) {
    const platform::WindowHandle window = createMainWindow();
    EXPECT_EQ(windowProcedure(window, msg::kPaint, 0, 0), 0);  // switchTo painted everything
    log.clear();
    EXPECT_EQ(paintWindow(window), 0);
    EXPECT_TRUE(log.empty());

    // Edges 5,6 to 25,36 reach onPaint as a rectangle at 5,6 that is 20 wide and 30 high.
    const platform::EdgeRect rect{5, 6, 25, 36};
    platform::invalidateRect(window, &rect);
    EXPECT_EQ(windowProcedure(window, msg::kPaint, 0, 0), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"0 onPaint 5 6 20 30 unowned"}));
    platform::EdgeRect left;
    // The paint validated the region, so no update rectangle is left.
    EXPECT_FALSE(platform::getUpdateRect(window, left));
}

TEST_F(ShellTest, PaintWithoutAScreenStillValidates) {
    const platform::WindowHandle window = createMainWindow();
    screens::ScreenManager::destroy();
    platform::invalidateRect(window, nullptr);
    // Without a screen, paintWindow returns 1 and still clears the whole invalidated region.
    EXPECT_EQ(paintWindow(window), 1);
    platform::EdgeRect left;
    EXPECT_FALSE(platform::getUpdateRect(window, left));
}

}  // namespace
}  // namespace app
