/*
 * Exercises the window system on a headless backend whose virtual clock moves only when a test
 * calls advance. Each fixture alias reuses WindowTest, so every test starts with an empty window
 * system, and windows of the "recorded" class append what they receive to the shared log that
 * timerFirings and receivedOf filter. Tests create windows, post or send messages, invalidate
 * areas and advance the clock. They then compare the log, the message queue, the composed
 * main-window bitmap or what the backend last presented against a worked schedule.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/backend/input_events.h"
#include "platform/shell/clock.h"
#include "platform/window/screen_metrics.h"
#include "window_test_fixture.h"

namespace platform {
namespace {

using TimerFiring = std::pair<std::uint32_t, std::uint32_t>;  // id, time

// Pulls the timer messages out of the whole log in arrival order, pairing the timer id carried in
// wParam with the virtual time it was recorded at, so a test can compare one list against its
// schedule.
std::vector<TimerFiring> timerFirings() {
    std::vector<TimerFiring> result;
    for (const Received& r : WindowTest::received()) {
        if (r.id == message::kTimer) {
            result.emplace_back(static_cast<std::uint32_t>(r.wParam), r.time);
        }
    }
    return result;
}

using WindowSystemTimers = WindowTest;

TEST_F(WindowSystemTimers, FireInOrderAsTheVirtualClockMoves) {
    const WindowHandle window = makeWindow();
    headless->advance(0);  // the first paint
    received().clear();
    // setTimer returns the id it was given when it succeeds, so these three calls return 1, 2 and
    // 3; the periods are 30, 20 and 50.
    ASSERT_EQ(setTimer(window, 1, 30), 1u);
    ASSERT_EQ(setTimer(window, 2, 20), 2u);
    ASSERT_EQ(setTimer(window, 3, 50), 3u);
    headless->advance(100);
    // Each timer fires at every multiple of its period up to 100. At equal times the timer that
    // was rescheduled earlier fires first: at 60, timer 1 (rescheduled at 30) comes before timer 2
    // (rescheduled at 40); at 100, timer 3 (rescheduled at 50) comes before timer 2 (rescheduled
    // at 80).
    const std::vector<TimerFiring> expected = {{2, 20}, {1, 30}, {2, 40}, {3, 50},  {1, 60},
                                               {2, 60}, {2, 80}, {1, 90}, {3, 100}, {2, 100}};
    EXPECT_EQ(timerFirings(), expected);
    // The clock started at 0 and moved by 0 and then 100.
    EXPECT_EQ(tickCount(), 100u);
}

TEST_F(WindowSystemTimers, KillStopsAndSettingAgainRestarts) {
    const WindowHandle window = makeWindow();
    setTimer(window, 7, 10);
    setTimer(window, 8, 10);
    headless->advance(5);
    setTimer(window, 8, 10);  // now due at 15
    headless->advance(5);
    // killTimer reports whether it removed a timer; the second call finds nothing left to remove.
    EXPECT_TRUE(killTimer(window, 7));
    EXPECT_FALSE(killTimer(window, 7));
    headless->advance(20);
    // Timer 7 fires once at 10 before it is killed. Timer 8 was reset at 5, so it fires at 15 and
    // 25; the next firing, at 35, lies past the clock's end at 30.
    const std::vector<TimerFiring> expected = {{7, 10}, {8, 15}, {8, 25}};
    EXPECT_EQ(timerFirings(), expected);
}

TEST_F(WindowSystemTimers, InvalidRequestsFailAndDestroyedWindowsStopTheirTimers) {
    const WindowHandle window = makeWindow();
    // A timer id of 0 and a handle that names no window are both refused with 0.
    EXPECT_EQ(setTimer(window, 0, 10), 0u);
    EXPECT_EQ(setTimer(WindowHandle{999}, 1, 10), 0u);
    setTimer(window, 1, 10);
    // Destroying the window takes its pending timer with it, so nothing fires in the following 50
    // ticks.
    destroyWindow(window);
    headless->advance(50);
    EXPECT_TRUE(timerFirings().empty());
}

using WindowSystemQueue = WindowTest;

TEST_F(WindowSystemQueue, PostedThenQuitThenPaintThenTimers) {
    const WindowHandle window = makeWindow();
    setTimer(window, 1, 10);
    headless->advance(0);
    headless->advance(10);  // the timer is due again at 20
    received().clear();
    // At 20 the timer becomes due and is delivered inside this advance.
    headless->advance(10);
    invalidateRect(window, nullptr);
    postMessage(window, 4000, 1, 2);
    postQuitMessage(3);
    Message message;
    std::vector<std::uint32_t> order;
    // The calls were made as paint request, post, quit, but the queue hands out posted messages
    // first, then the quit, and the paint last.
    while (peekMessage(message)) {
        order.push_back(message.id);
        if (message.id == message::kQuit) {
            // The quit message carries the exit code in wParam and is not dispatched.
            EXPECT_EQ(message.wParam, 3u);
        } else {
            // Dispatching the paint runs recordingProcedure and then the default procedure, which
            // leaves the window with nothing to paint; the final peek below depends on that.
            dispatchMessage(message);
        }
    }
    const std::vector<std::uint32_t> expected = {4000, message::kQuit, message::kPaint};
    EXPECT_EQ(order, expected);
    // The timer was already taken during advance; a paint is generated only
    // while the window needs one.
    EXPECT_FALSE(peekMessage(message));
}

TEST_F(WindowSystemQueue, MessagesForDestroyedWindowsAreDropped) {
    const WindowHandle a = makeWindow();
    const WindowHandle b = makeWindow();
    // Consumes the first paints so the queue holds only the two posted messages.
    headless->advance(0);
    postMessage(a, 4000, 0, 0);
    postMessage(b, 4001, 0, 0);
    // Destroying a drops its queued 4000, so the first message handed out is b's 4001.
    destroyWindow(a);
    Message message;
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.id, 4001u);
    // Once a window is gone, posting to it fails and sending to it returns 0.
    EXPECT_FALSE(postMessage(a, 4000, 0, 0));
    EXPECT_EQ(sendMessage(a, 4000, 0, 0), 0);
}

using WindowSystemPaint = WindowTest;

TEST_F(WindowSystemPaint, BeginPaintValidatesOnlyTheRectangleItHandsOut) {
    const WindowHandle window = makeWindow(style::kVisible, 200, 200);
    headless->advance(0);
    EdgeRect rect;
    // After the first paint the window has no update area.
    EXPECT_FALSE(getUpdateRect(window, rect));
    const EdgeRect a{10, 10, 20, 20};
    const EdgeRect b{150, 150, 160, 170};
    invalidateRect(window, &a);
    invalidateRect(window, &b);
    // With two separate invalidated rectangles, getUpdateRect reports the first one, a, not their
    // union.
    ASSERT_TRUE(getUpdateRect(window, rect));
    EXPECT_EQ(rect, a);
    PaintSession session;
    ASSERT_TRUE(beginPaint(window, session));
    EXPECT_EQ(session.area, a);
    ASSERT_NE(session.context, nullptr);
    // The context draws into the window's whole bitmap, 200 pixels wide, not into a bitmap the
    // size of the area.
    EXPECT_EQ(session.context->target()->width(), 200);
    // endPaint validates only the area beginPaint handed out, so b is still waiting afterwards.
    endPaint(window, session);
    ASSERT_TRUE(getUpdateRect(window, rect));
    EXPECT_EQ(rect, b);
}

TEST_F(WindowSystemPaint, UpdateWindowPaintsInsideTheCallerUntilNothingIsLeft) {
    const WindowHandle window = makeWindow(style::kVisible, 200, 200);
    headless->advance(0);
    received().clear();
    const EdgeRect a{10, 10, 20, 20};
    const EdgeRect b{150, 150, 160, 170};
    invalidateRect(window, &a);
    invalidateRect(window, &b);
    // updateWindow dispatches the paints straight to the procedure, once for a and once for b,
    // instead of queuing them.
    EXPECT_TRUE(updateWindow(window));
    EXPECT_EQ(receivedOf(message::kPaint).size(), 2u);
    EdgeRect rect;
    EXPECT_FALSE(getUpdateRect(window, rect));
    Message message;
    EXPECT_FALSE(peekMessage(message));
}

TEST_F(WindowSystemPaint, HiddenWindowsGetNoPaintMessages) {
    // Style 0 leaves out kVisible, so the window is created hidden.
    const WindowHandle window = makeWindow(0);
    invalidateRect(window, nullptr);
    Message message;
    EXPECT_FALSE(peekMessage(message));
    // Showing a window that has an invalid area makes a paint message available at once.
    showWindow(window, true);
    ASSERT_TRUE(peekMessage(message));
    EXPECT_EQ(message.id, message::kPaint);
}

// Paint procedure for the composition tests. It fills the area beginPaint hands out, in the
// window's own pixel coordinates, with red for odd window ids and blue for even ones, so the
// composed bitmap shows which window drew each pixel. All other messages go to the default
// procedure, so creation and destruction behave normally.
LResult fillingProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    if (id != message::kPaint) {
        return defaultWindowProcedure(window, id, wParam, lParam);
    }
    PaintSession session;
    if (beginPaint(window, session)) {
        const Pixel colour = window.id % 2 ? 0xFFFF0000u : 0xFF0000FFu;
        Bitmap& pixels = *session.context->target();
        // The area is half-open: rows top to bottom - 1 and columns left to right - 1.
        for (int y = session.area.top; y < session.area.bottom; ++y) {
            for (int x = session.area.left; x < session.area.right; ++x) {
                pixels.row(y)[x] = colour;
            }
        }
        endPaint(window, session);
    }
    return 0;
}

TEST_F(WindowSystemPaint, ChildrenAreComposedOverTheirParentAndOnlyChangesArePresented) {
    ASSERT_TRUE(registerWindowClass("filled", fillingProcedure));
    WindowDescription description;
    description.className = "filled";
    description.style = style::kVisible;
    description.width = 40;
    description.height = 30;
    const WindowHandle main = createWindow(description);  // odd id: red
    // The first top-level window created becomes the main window.
    ASSERT_EQ(mainWindow(), main);
    description.style = style::kVisible | style::kChild;
    description.parent = main;
    description.x = 10;
    description.y = 5;
    description.width = 6;
    description.height = 4;
    const WindowHandle child = createWindow(description);  // even id: blue
    // The colour expectations below rely on the child's id being even.
    ASSERT_EQ(child.id % 2, 0u);
    headless->advance(0);
    const Bitmap* composed = composedMainWindow();
    ASSERT_NE(composed, nullptr);
    // The child covers x 10 to 15 and y 5 to 8 of the main window. (15, 8) is its last pixel and
    // (16, 8) lies just to its right, so that one is red again.
    EXPECT_EQ(composed->pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(composed->pixel(10, 5), 0xFF0000FFu);
    EXPECT_EQ(composed->pixel(15, 8), 0xFF0000FFu);
    EXPECT_EQ(composed->pixel(16, 8), 0xFFFF0000u);

    const EdgeRect small{2, 1, 4, 3};
    invalidateRect(child, &small);
    headless->advance(0);
    // The child's invalidated {2, 1, 4, 3} moved by the child's position (10, 5) gives {12, 6, 14,
    // 8}, and only that rectangle is presented.
    const std::vector<EdgeRect> expected = {{12, 6, 14, 8}};
    EXPECT_EQ(headless->lastPresented(), expected);
}

// A main window with nothing over it is presented from its own pixels, so
// a full-window copy of them is not kept beside them; a child that shows
// brings the composition back, whole, and hiding it lets it go again.
TEST_F(WindowSystemPaint, AMainWindowAloneIsPresentedFromItsOwnPixels) {
    ASSERT_TRUE(registerWindowClass("filled", fillingProcedure));
    WindowDescription description;
    description.className = "filled";
    description.style = style::kVisible;
    description.width = 40;
    description.height = 30;
    const WindowHandle main = createWindow(description);  // odd id: red
    headless->advance(0);
    // The context lent for the main window draws into the window's own bitmap, whose address is
    // compared with the composition's below; the context is handed back before anything else runs.
    DeviceContext* lent = getWindowContext(main);
    const Bitmap* own = lent->target();
    releaseWindowContext(main, lent);
    EXPECT_EQ(composedMainWindow(), own);
    EXPECT_EQ(composedMainWindow()->pixel(12, 6), 0xFFFF0000u);

    description.style = style::kChild;
    description.parent = main;
    description.x = 10;
    description.y = 5;
    description.width = 6;
    description.height = 4;
    const WindowHandle child = createWindow(description);  // even id: blue, hidden
    headless->advance(0);
    // A child that is hidden does not bring the composition back.
    EXPECT_EQ(composedMainWindow(), own);

    EXPECT_FALSE(showWindow(child, true));  // it was hidden
    headless->advance(0);
    const Bitmap* composed = composedMainWindow();
    ASSERT_NE(composed, nullptr);
    // Composition now has a bitmap of its own. (12, 6) falls inside the child and shows blue,
    // while (0, 0) stays red, and the whole 40 by 30 window is presented.
    EXPECT_NE(composed, own);
    EXPECT_EQ(composed->pixel(12, 6), 0xFF0000FFu);
    EXPECT_EQ(composed->pixel(0, 0), 0xFFFF0000u);
    const std::vector<EdgeRect> whole = {{0, 0, 40, 30}};
    EXPECT_EQ(headless->lastPresented(), whole);

    // showWindow returns the earlier visibility, true this time. The main window's own pixel at
    // (12, 6) is still red because the child never draws into it.
    EXPECT_TRUE(showWindow(child, false));
    headless->advance(0);
    EXPECT_EQ(composedMainWindow(), own);
    EXPECT_EQ(own->pixel(12, 6), 0xFFFF0000u);
}

using WindowSystemWindows = WindowTest;

TEST_F(WindowSystemWindows, DestroyReachesChildrenFirstAndOwnedWindowsAfter) {
    const WindowHandle main = makeWindow();
    const WindowHandle child = makeWindow(style::kVisible, 10, 10, main);
    const WindowHandle grandchild = makeWindow(style::kVisible, 5, 5, child);
    // An empty parent and main as owner make a top-level window owned by main.
    const WindowHandle owned = makeWindow(style::kVisible, 10, 10, {}, main);
    received().clear();
    EXPECT_TRUE(destroyWindow(main));
    std::vector<WindowHandle> order;
    for (const Received& r : receivedOf(message::kDestroy)) {
        order.push_back(r.window);
    }
    // Destruction reaches the deepest child first, then the child, then the window itself, and
    // owned windows only after their owner.
    const std::vector<WindowHandle> expected = {grandchild, child, main, owned};
    EXPECT_EQ(order, expected);
    EXPECT_FALSE(isWindow(main));
    EXPECT_FALSE(isWindow(owned));
    // A second destroy of the same handle fails, and no main window remains.
    EXPECT_FALSE(destroyWindow(main));
    EXPECT_FALSE(mainWindow());
}

TEST_F(WindowSystemWindows, DefaultProcedureTurnsCloseIntoDestroy) {
    const WindowHandle window = makeWindow();
    // sendMessage runs the procedure before returning; the default procedure answers close by
    // destroying the window, which sends exactly one destroy.
    EXPECT_EQ(sendMessage(window, message::kClose, 0, 0), 0);
    EXPECT_FALSE(isWindow(window));
    EXPECT_EQ(receivedOf(message::kDestroy).size(), 1u);
}

TEST_F(WindowSystemWindows, TopLevelWindowsTopmostFirstAndForegroundRaises) {
    const WindowHandle a = makeWindow();
    const WindowHandle b = makeWindow();
    makeWindow(style::kVisible, 10, 10, a);  // children are not top-level
    const WindowHandle c = makeWindow();
    // Top-level windows are listed newest first, and the child of a is left out.
    EXPECT_EQ(topLevelWindows(), (std::vector<WindowHandle>{c, b, a}));
    EXPECT_TRUE(setForegroundWindow(a));
    EXPECT_EQ(topLevelWindows(), (std::vector<WindowHandle>{a, c, b}));
    // Bringing a to the front asked the backend for one raise.
    EXPECT_EQ(headless->raiseCount(), 1);
}

TEST_F(WindowSystemWindows, StateQueries) {
    const WindowHandle owner = makeWindow();
    WindowDescription description;
    description.className = "recorded";
    description.title = u"box";
    // The box is created disabled and, with no kVisible, hidden.
    description.style = style::kDisabled;
    description.extendedStyle = style::kExtendedNoActivate;
    description.owner = owner;
    description.width = 30;
    description.height = 20;
    const WindowHandle box = createWindow(description);
    EXPECT_FALSE(isWindowEnabled(box));
    // enableWindow returns true here, where the box had been disabled.
    EXPECT_TRUE(enableWindow(box, true));
    EXPECT_TRUE(isWindowEnabled(box));
    EXPECT_FALSE(isWindowVisible(box));
    EXPECT_EQ(windowExtendedStyle(box), style::kExtendedNoActivate);
    EXPECT_EQ(windowOwner(box), owner);
    EXPECT_EQ(windowThread(box), windowThread(owner));
    EXPECT_NE(windowThread(box), 0u);
    // findWindow needs both the class and the title to match.
    EXPECT_EQ(findWindow("recorded", u"box"), box);
    EXPECT_FALSE(findWindow("recorded", u"other"));
    EXPECT_EQ(clientRect(box), (EdgeRect{0, 0, 30, 20}));
    // setFocus returns the window that had focus before: none the first time, then the box.
    EXPECT_FALSE(setFocus(box));
    EXPECT_EQ(setFocus(owner), box);
    EXPECT_EQ(focusedWindow(), owner);
    // Destroying the focused window leaves no window focused.
    destroyWindow(owner);
    EXPECT_FALSE(focusedWindow());
}

TEST_F(WindowSystemWindows, ResizingTheMainWindowSendsSizeAndChangesTheScreen) {
    const WindowHandle main = makeWindow(style::kVisible, 480, 640);
    EXPECT_EQ(screenSize().width, 480);
    received().clear();
    resizeMainWindow(300, 200);
    const auto sizes = receivedOf(message::kSize);
    ASSERT_EQ(sizes.size(), 1u);
    // lParam packs the width into the low 16 bits and the height into the next 16: 300 + 200 ×
    // 65536.
    EXPECT_EQ(sizes[0].lParam, 300 | (200 << 16));
    EXPECT_EQ(screenSize().width, 300);
    EXPECT_EQ(screenSize().height, 200);
    EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, 300, 200}));
    headless->advance(0);
    // The composed bitmap takes the new width on the next advance.
    EXPECT_EQ(composedMainWindow()->width(), 300);
}

TEST_F(WindowSystemWindows, CreateFailsForUnknownClassesAndRefusedCreation) {
    WindowDescription description;
    description.className = "nobody";
    // An unknown class yields an empty handle.
    EXPECT_FALSE(createWindow(description));
    ASSERT_TRUE(registerWindowClass(
        "refusing", [](WindowHandle window, std::uint32_t id, WParam w, LParam l) -> LResult {
            // Returning -1 from the create message refuses the creation, and the refused window
            // does not stay in the top-level list.
            return id == message::kCreate ? -1 : defaultWindowProcedure(window, id, w, l);
        }));
    // A second registration of a taken name fails, even with a different procedure.
    EXPECT_FALSE(registerWindowClass("refusing", defaultWindowProcedure));
    description.className = "refusing";
    EXPECT_FALSE(createWindow(description));
    EXPECT_TRUE(topLevelWindows().empty());
    EXPECT_TRUE(unregisterWindowClass("refusing"));
    EXPECT_FALSE(unregisterWindowClass("refusing"));
}

using InputEvents = WindowTest;

TEST_F(InputEvents, MouseGoesToTheChildUnderThePointerUntilTheButtonIsUp) {
    const WindowHandle main = makeWindow(style::kVisible, 100, 100);
    WindowDescription description;
    description.className = "recorded";
    description.style = style::kVisible | style::kChild;
    description.parent = main;
    description.x = 50;
    description.y = 40;
    description.width = 20;
    description.height = 20;
    const WindowHandle child = createWindow(description);
    // Drains the first paints so the log holds only the mouse messages.
    headless->advance(0);
    received().clear();
    postMouseInput(message::kMouseMove, 5, 6);
    postMouseInput(message::kLeftButtonDown, 55, 45);
    postMouseInput(message::kMouseMove, 10, 12);  // dragged out of the child
    postMouseInput(message::kLeftButtonUp, 11, 13);
    headless->advance(0);
    struct Expected {
        WindowHandle window;
        std::uint32_t id;
        WParam flags;
        int x;
        int y;
    };
    // Coordinates are made relative to the receiving window. (55, 45) is inside the child at (50,
    // 40), giving (5, 5). While the button is held the child keeps the pointer, so (10, 12)
    // becomes (-40, -28) and (11, 13) becomes (-39, -27), each kept as its low 16 bits. wParam is
    // 1 while the left button is down and 0 once it is up.
    const Expected expected[] = {{main, message::kMouseMove, 0, 5, 6},
                                 {child, message::kLeftButtonDown, 1, 5, 5},
                                 {child, message::kMouseMove, 1, 0xFFFF & -40, 0xFFFF & -28},
                                 {child, message::kLeftButtonUp, 0, 0xFFFF & -39, 0xFFFF & -27}};
    const auto& log = received();
    ASSERT_EQ(log.size(), std::size(expected));
    for (std::size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].window, expected[i].window) << i;
        EXPECT_EQ(log[i].id, expected[i].id) << i;
        EXPECT_EQ(log[i].wParam, expected[i].flags) << i;
        EXPECT_EQ(log[i].lParam & 0xFFFF, expected[i].x) << i;
        EXPECT_EQ((log[i].lParam >> 16) & 0xFFFF, expected[i].y) << i;
    }
}

TEST_F(InputEvents, MinimiseDeactivatesAndRaiseActivates) {
    const WindowHandle main = makeWindow();
    headless->advance(0);
    received().clear();
    headless->minimise();
    // The second minimise of a window that is already minimised sends nothing more.
    headless->minimise();
    headless->raise();
    headless->advance(0);
    const auto activations = receivedOf(message::kActivate);
    // One activation comes from the first minimise, with wParam 0x10000, and one from the raise,
    // with wParam 1.
    ASSERT_EQ(activations.size(), 2u);
    EXPECT_EQ(activations[0].window, main);
    EXPECT_EQ(activations[0].wParam, 0x10000u);
    EXPECT_EQ(activations[1].wParam, 1u);
}

}  // namespace
}  // namespace platform
