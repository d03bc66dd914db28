/*
 * Checks docking a window in a strip below the main window. The "painted" class records every
 * message it gets and paints the main window red and every other window green, so the composed
 * desktop bitmap shows where each window lies. SetUp registers that class, then creates a 240 x
 * 320 main window and a zero-sized "bar" owned by it. Each test docks the bar and then checks the
 * main window's client rectangle, the bar's rectangle, screenSize, the size messages, the composed
 * pixels, or how pointer, key and wheel input is routed.
 */
#include <gtest/gtest.h>

#include "platform/backend/input_events.h"
#include "platform/raster/solid_fill.h"
#include "platform/window/screen_metrics.h"
#include "window_test_fixture.h"

namespace platform {
namespace {

// Paints the main window red and every other window of the class green, and
// records what it receives like the recorded class.
LResult paintedProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    // Each message is recorded before it is handled, so received() lists every message in the
    // order it arrived, paint messages included; the trailing 0 fills the record's fifth field.
    WindowTest::received().push_back({window, id, wParam, lParam, 0});
    // Only painting is handled here; every other message takes the default path, so these windows
    // otherwise behave like ordinary ones.
    if (id != message::kPaint) {
        return defaultWindowProcedure(window, id, wParam, lParam);
    }
    PaintSession session;
    if (beginPaint(window, session)) {
        // EdgeRect holds edges rather than a size, so the fill's width and height are the
        // differences right - left and bottom - top.
        const EdgeRect& a = session.area;
        fillSolid(*session.context, a.left, a.top, a.right - a.left, a.bottom - a.top,
                  window == mainWindow() ? colourValue(255, 0, 0) : colourValue(0, 255, 0));
        endPaint(window, session);
    }
    return 0;
}

// Fixture whose SetUp leaves a visible main window in `main` and an undocked window owned by it in
// `bar`.
class Desktop : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // The class must be registered before painted() is called, because createWindow finds the
        // procedure by the class name "painted".
        ASSERT_TRUE(registerWindowClass("painted", paintedProcedure));
        main = painted({}, 240, 320);
        // The bar starts with no size; docking gives it its strip.
        bar = painted(main, 0, 0);
        ASSERT_TRUE(main && bar);
    }

    WindowHandle painted(WindowHandle owner, int width, int height) {
        WindowDescription description;
        description.className = "painted";
        description.style = style::kVisible;
        description.owner = owner;
        description.width = width;
        description.height = height;
        return createWindow(description);
    }

    WindowHandle main;
    WindowHandle bar;
};

// Docking a 26-pixel strip takes it from the bottom of the 320-pixel main window: the client
// rectangle becomes 0..294 and the bar gets 294..320. screenSize still reports the whole 240 x
// 320.
TEST_F(Desktop, ADockedWindowTakesAStripBelowTheMainWindow) {
    received().clear();
    ASSERT_TRUE(dockBelowMainWindow(bar, 26));
    EXPECT_EQ(dockedWindow(), bar);
    EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, 240, 294}));
    EXPECT_EQ(windowRect(bar), (EdgeRect{0, 294, 240, 320}));
    EXPECT_EQ(screenSize().width, 240);
    EXPECT_EQ(screenSize().height, 320);
    const auto sizes = receivedOf(message::kSize);
    ASSERT_FALSE(sizes.empty());
    EXPECT_EQ(sizes.back().window, main);
    // The size message packs the width into the low 16 bits and the height into the high 16 bits:
    // 240 | (294 << 16).
    EXPECT_EQ(sizes.back().lParam, 240 | (294 << 16));

    // Runs the pending painting so that the composed bitmap reflects the new layout.
    headless->advance(0);
    const Bitmap* desktop = composedMainWindow();
    ASSERT_NE(desktop, nullptr);
    ASSERT_EQ(desktop->width(), 240);
    ASSERT_EQ(desktop->height(), 320);
    // Row 293 is the main window's last row (red) and row 294 is the bar's first row (green); the
    // bottom-right corner belongs to the bar.
    EXPECT_EQ(desktop->pixel(10, 293), 0xFFFF0000u);
    EXPECT_EQ(desktop->pixel(10, 294), 0xFF00FF00u);
    EXPECT_EQ(desktop->pixel(239, 319), 0xFF00FF00u);
}

TEST_F(Desktop, TheStripGrowsWithTheResolutionWhenTheDesktopWindowChangesSize) {
    ASSERT_TRUE(dockBelowMainWindow(bar, 26));
    struct Case {
        int width;
        int height;
        int stripHeight;
    };
    // 96 dpi per 240 pixels of the shorter side.
    for (const Case& c : {Case{480, 640, 52}, Case{1920, 1080, 117}, Case{240, 320, 26}}) {
        resizeMainWindow(c.width, c.height);
        // The main window keeps the full width and loses the strip from its height; the bar spans
        // the full width along the bottom.
        EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, c.width, c.height - c.stripHeight}));
        EXPECT_EQ(windowRect(bar), (EdgeRect{0, c.height - c.stripHeight, c.width, c.height}));
        EXPECT_EQ(screenSize().width, c.width);
        EXPECT_EQ(screenSize().height, c.height);
        headless->advance(0);
        EXPECT_EQ(composedMainWindow()->height(), c.height);
    }
}

TEST_F(Desktop, DestroyingTheDockedWindowGivesTheMainWindowTheWholeDesktopWindow) {
    ASSERT_TRUE(dockBelowMainWindow(bar, 26));
    resizeMainWindow(480, 640);
    destroyWindow(bar);
    // Once the bar is destroyed nothing is docked, and the main window fills all 480 x 640; the
    // red pixel on row 639 shows that it is painted down to the bottom edge.
    EXPECT_FALSE(dockedWindow());
    EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, 480, 640}));
    EXPECT_EQ(screenSize().height, 640);
    headless->advance(0);
    EXPECT_EQ(composedMainWindow()->pixel(10, 639), 0xFFFF0000u);
    // Only one window is docked at a time, and only a top-level one that is
    // not the main window.
    const WindowHandle other = painted(main, 0, 0);
    const WindowHandle child = makeWindow(style::kVisible, 10, 10, main);
    // The main window itself and a child of it are refused. `other` is accepted because nothing is
    // docked after the bar was destroyed, and a further owned window is then refused because
    // `other` holds the dock.
    EXPECT_FALSE(dockBelowMainWindow(main, 26));
    EXPECT_FALSE(dockBelowMainWindow(child, 26));
    EXPECT_TRUE(dockBelowMainWindow(other, 26));
    EXPECT_FALSE(dockBelowMainWindow(painted(main, 0, 0), 26));
}

TEST_F(Desktop, PointerOverTheStripAndTheSoftKeysGoToTheDockedWindow) {
    ASSERT_TRUE(dockBelowMainWindow(bar, 26));
    headless->advance(0);
    received().clear();
    // y = 300 lies in the strip (294..320), so the bar gets the press at its own y = 300 - 294 =
    // 6, with wParam 1.
    postMouseInput(message::kLeftButtonDown, 30, 300);
    postMouseInput(message::kLeftButtonUp, 30, 200);  // still the bar's: it took the button
    // Once the button is up, the move at y = 200 goes to the window under the pointer, which is
    // the main window.
    postMouseInput(message::kMouseMove, 30, 200);
    postKeyInput(message::kKeyDown, key::kLeftSoftKey);
    postKeyInput(message::kKeyUp, key::kRightSoftKey);
    postKeyInput(message::kKeyDown, key::kDown);
    headless->advance(0);
    struct Expected {
        WindowHandle window;
        std::uint32_t id;
        WParam wParam;
        LParam lParam;
    };
    const Expected expected[] = {
        {bar, message::kLeftButtonDown, 1, 30 | (6 << 16)},
        {bar, message::kLeftButtonUp, 0, 30 | (LParam{0xFFFF & -94} << 16)},
        {main, message::kMouseMove, 0, 30 | (200 << 16)},
        {bar, message::kKeyDown, key::kLeftSoftKey, 0},
        {bar, message::kKeyUp, key::kRightSoftKey, 0},
        {main, message::kKeyDown, key::kDown, 0},
    };
    // Paint messages are dropped because advance(0) may paint, and paints are not part of the
    // input being checked.
    std::vector<Received> input;
    for (const Received& r : received()) {
        if (r.id != message::kPaint) {
            input.push_back(r);
        }
    }
    // The count is asserted first so that the indexed loop below cannot read past `expected`.
    ASSERT_EQ(input.size(), std::size(expected));
    for (std::size_t i = 0; i < input.size(); ++i) {
        // Streaming i names which entry failed.
        EXPECT_EQ(input[i].window, expected[i].window) << i;
        EXPECT_EQ(input[i].id, expected[i].id) << i;
        EXPECT_EQ(input[i].wParam, expected[i].wParam) << i;
        EXPECT_EQ(input[i].lParam, expected[i].lParam) << i;
    }
}

// The child covers x 20..70 and y 30..70 of the main window, so (25, 35) falls on it and (100,
// 100) falls only on the main window.
TEST_F(Desktop, WheelTurnsGoToTheWindowUnderThePointerAndUpToItsParent) {
    const WindowHandle child = makeWindow(style::kVisible, 50, 40, main);
    moveWindow(child, 20, 30, 50, 40, false);
    headless->advance(0);
    received().clear();
    postWheelInput(25, 35, -240);
    postWheelInput(100, 100, 120);
    postWheelInput(100, 100, 0);  // nothing turned
    headless->advance(0);
    const auto wheels = receivedOf(message::kMouseWheel);
    // Three messages: the child's, the same turn passed on to the main window, and the main
    // window's own turn at (100, 100). The zero turn produces none.
    ASSERT_EQ(wheels.size(), 3u);
    // The child, which does not scroll, passes the turn on in its parent's coordinates.
    EXPECT_EQ(wheels[0].window, child);
    // The wheel amount sits in the high 16 bits of wParam; a negative amount appears as its low 16
    // bits.
    EXPECT_EQ(wheels[0].wParam, static_cast<WParam>(0xFFFF & -240) << 16);
    // The pointer is given in child coordinates: (25 - 20, 35 - 30) = (5, 5).
    EXPECT_EQ(wheels[0].lParam, 5 | (5 << 16));
    EXPECT_EQ(wheels[1].window, main);
    EXPECT_EQ(wheels[1].lParam, 25 | (35 << 16));
    EXPECT_EQ(wheels[2].window, main);
    EXPECT_EQ(wheels[2].wParam, static_cast<WParam>(120) << 16);
}

}  // namespace
}  // namespace platform
