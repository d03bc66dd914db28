/*
 * Tests how the app closes, finds and raises the owned boxes in front of its main window, using a
 * window class whose procedure records each box it destroys on Cancel. PopupsTest builds on the
 * shell fixture: SetUp clears that record and registers the class, and box() makes a small owned
 * window with the given styles. The tests drive dismissPopups, closing the main window,
 * findActivePopup and the single-copy lock's raise requests. They check the order of the cancels
 * and which window ends up at the front.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "app/program.h"
#include "platform/backend/wake_sources.h"
#include "platform/shell/instance_lock.h"
#include "shell_test_fixture.h"

namespace app {
namespace {

// Handles of boxes in the order they were cancelled. The procedure and the tests share it, so
// SetUp empties it before each test.
std::vector<platform::WindowHandle> cancelled;

// A box that, like a dialog, closes itself on Cancel.
platform::LResult boxProcedure(platform::WindowHandle window, std::uint32_t id,
                               platform::WParam wParam, platform::LParam lParam) {
    if (id == platform::message::kCommand && wParam == 2 && lParam == 0) {
        cancelled.push_back(window);
        platform::destroyWindow(window);
        return 0;
    }
    // Any other message, including other commands, goes to the default procedure.
    return platform::defaultWindowProcedure(window, id, wParam, lParam);
}

class PopupsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        cancelled.clear();
        ASSERT_TRUE(platform::registerWindowClass("box", boxProcedure));
    }

    // Creates a 50 by 40 box of the registered class owned by owner; a style of 0 leaves it
    // hidden.
    platform::WindowHandle box(platform::WindowHandle owner, std::uint32_t style,
                               std::uint32_t extendedStyle = 0) {
        platform::WindowDescription description;
        description.className = "box";
        description.style = style;
        description.extendedStyle = extendedStyle;
        description.owner = owner;
        description.width = 50;
        description.height = 40;
        return platform::createWindow(description);
    }
};

TEST_F(PopupsTest, DismissCancelsTheTopBoxThenItsOwnersUpToTheMainWindow) {
    const platform::WindowHandle main = createMainWindow();
    const platform::WindowHandle first = box(main, platform::style::kVisible);
    const platform::WindowHandle second = box(first, platform::style::kVisible);
    dismissPopups(main);
    // The newest box is cancelled first, then its owner, and cancelling stops at the main window.
    EXPECT_EQ(cancelled, (std::vector<platform::WindowHandle>{second, first}));
    EXPECT_TRUE(platform::isWindow(main));
}

TEST_F(PopupsTest, ClosingTheMainWindowDismissesItsBoxesFirst) {
    const platform::WindowHandle main = createMainWindow();
    const platform::WindowHandle first = box(main, platform::style::kVisible);
    platform::sendMessage(main, platform::message::kClose, 0, 0);
    EXPECT_EQ(cancelled, (std::vector<platform::WindowHandle>{first}));
    EXPECT_FALSE(platform::isWindow(main));
}

TEST_F(PopupsTest, FindActivePopupTakesTheTopmostUsableWindowOfTheThread) {
    const platform::WindowHandle main = createMainWindow();
    EXPECT_EQ(findActivePopup(main), main);
    const platform::WindowHandle usable = box(main, platform::style::kVisible);
    box(main, platform::style::kVisible | platform::style::kDisabled);
    box(main, 0);  // hidden
    box(main, platform::style::kVisible, platform::style::kExtendedNoActivate);
    platform::WindowHandle foreign;
    // Made on another thread, so it counts among the top-level windows but does not belong to the
    // test's thread.
    std::thread([&] { foreign = box(main, platform::style::kVisible); }).join();
    ASSERT_TRUE(foreign);
    // Main plus the five boxes; of the boxes, only usable is visible, enabled, activatable and on
    // the test's thread.
    EXPECT_EQ(platform::topLevelWindows().size(), 6u);
    EXPECT_EQ(findActivePopup(main), usable);
    // For a handle the test never created, no popup is returned.
    EXPECT_FALSE(findActivePopup(platform::WindowHandle{9999}));
}

TEST_F(PopupsTest, ASecondCopyRaisesTheFirstCopysTopmostBox) {
    // The process id keeps the lock folders of parallel runs apart, and the second folder gives a
    // lock that shares nothing with the first.
    const std::string run = std::to_string(::getpid());
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("tandrel-instance-a-" + run);
    const auto other = std::filesystem::path(::testing::TempDir()) / ("tandrel-instance-b-" + run);
    std::error_code error;
    const auto first = platform::InstanceLock::create(folder, error);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->alreadyRunning());
    ASSERT_TRUE(first->listenForRaiseRequests(raiseRunningWindow));

    const platform::WindowHandle main = createMainWindow();
    const platform::WindowHandle message = box(main, platform::style::kVisible);
    platform::setForegroundWindow(message);
    ASSERT_EQ(platform::topLevelWindows().front(), message);
    const int raisedBefore = headless->raiseCount();

    {
        // A lock in a different folder is the first copy there, and with no listener in that
        // folder its raise request fails.
        const auto unrelated = platform::InstanceLock::create(other, error);
        ASSERT_NE(unrelated, nullptr);
        EXPECT_FALSE(unrelated->alreadyRunning());
        EXPECT_FALSE(unrelated->askRunningCopyToRaise());
    }
    const auto second = platform::InstanceLock::create(folder, error);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->alreadyRunning());
    EXPECT_FALSE(second->listenForRaiseRequests(raiseRunningWindow));
    EXPECT_TRUE(second->askRunningCopyToRaise());
    // Lets the first copy's listener handle the pending request before the front window is
    // checked.
    platform::pollWakeSources(1000);
    // The box, not the main window behind it, was brought to the front.
    EXPECT_EQ(platform::topLevelWindows().front(), message);
    EXPECT_EQ(headless->raiseCount(), raisedBefore + 1);
    platform::destroyWindow(message);
    // With the box gone, the same request brings the main window to the front instead.
    EXPECT_TRUE(second->askRunningCopyToRaise());
    platform::pollWakeSources(1000);
    EXPECT_EQ(platform::topLevelWindows().front(), main);
    EXPECT_EQ(headless->raiseCount(), raisedBefore + 2);
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace app
