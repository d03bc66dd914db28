/*
 * Implements the PlayTest fixture. SetUp adds the two test packs and re-registers the program's
 * window class with a procedure that writes each paint's update area into the fixture's paints
 * list before passing the message on to the program's own procedure. The file-scope pointer links
 * that procedure to the running fixture from SetUp until TearDown. The other helpers drive the
 * game through keys and taps, and work out from the reported layout where each played difference
 * shows.
 */
#include "play_fixture.h"

#include "app/main_window.h"
#include "platform/backend/input_events.h"
#include "platform/window/window_system.h"

namespace screens::testing {

namespace {

// A plain window procedure cannot reach the fixture, so it records through this pointer; while it
// is null, paints are passed on without being recorded.
std::vector<gfx::Rect>* recordedPaints = nullptr;

// The program's window procedure, with each paint's area written down first.
platform::LResult recordingProcedure(platform::WindowHandle window, std::uint32_t message,
                                     platform::WParam wParam, platform::LParam lParam) {
    if (message == platform::message::kPaint && recordedPaints != nullptr) {
        platform::EdgeRect area;
        // The update area comes in edge form and is stored as position and size; edges 10, 20, 50,
        // 60 become {10, 20, 40, 40}.
        if (platform::getUpdateRect(window, area)) {
            recordedPaints->push_back(
                {area.left, area.top, area.right - area.left, area.bottom - area.top});
        }
    }
    return app::windowProcedure(window, message, wParam, lParam);
}

}  // namespace

void PlayTest::SetUp() {
    GameWindowTest::SetUp();
    addPack("classic", 3, 240, 155, 7);
    addPack("big", 1, 960, 620, 6);
    recordedPaints = &paints;
    // Unregistering first lets the class be registered again, now with the recording procedure in
    // front of the program's.
    ASSERT_TRUE(platform::unregisterWindowClass(app::kWindowClass));
    ASSERT_TRUE(platform::registerWindowClass(app::kWindowClass, recordingProcedure));
}

void PlayTest::TearDown() {
    // Cleared before the base teardown, so the procedure stops writing into this fixture's list.
    recordedPaints = nullptr;
    GameWindowTest::TearDown();
}

void PlayTest::startGame() {
    // An already open window is kept, so a test can open it at its own size first.
    if (!platform::mainWindow()) {
        open(480, 640);
    }
    waitForTitle();
    key(platform::key::kAction);
    ASSERT_EQ(currentScreen(), ScreenId::NewGame);
}

void PlayTest::startTutorial() {
    if (!platform::mainWindow()) {
        open(480, 640);
    }
    waitForTitle();
    key(platform::key::kDown);
    key(platform::key::kAction);
    ASSERT_EQ(currentScreen(), ScreenId::Tutorial);
}

void PlayTest::backToMenu() {
    if (game().phase != game::GamePhase::Paused) {
        key(platform::key::kRightSoftKey);
    }
    // Steps down until the second item, the main-menu one, is selected.
    while (number("pauseSelection") != 1) {
        key(platform::key::kDown);
    }
    key(platform::key::kAction);
    ASSERT_EQ(currentScreen(), ScreenId::Menu);
}

void PlayTest::activate(bool active) {
    platform::postActivation(active, false);
    // Advancing by zero lets the posted activation be handled without moving the virtual clock.
    headless->advance(0);
}

game::GameState& PlayTest::game() const {
    return *game::GameState::instance();
}

int PlayTest::playedDifference(int slot) const {
    return game().differenceOrder[static_cast<std::size_t>(slot)];
}

gfx::Rect PlayTest::shownRect(int slot, int copy) const {
    const ReportedLayout l = layout();
    const game::Difference& d =
        game().differences[static_cast<std::size_t>(playedDifference(slot))];
    const int shownWidth = l.ints.at("shownWidth");
    const int shownHeight = l.ints.at("shownHeight");
    const int sourceWidth = l.ints.at("sourceWidth");
    const int sourceHeight = l.ints.at("sourceHeight");
    // The bottom copy mirrors the top margin; at 479 x 640, with a top of 3 and a height of 309,
    // it starts at 640 - 3 - 309 = 328.
    const int top = copy == 0 ? l.ints.at("pictureTop")
                              : l.ints.at("clientHeight") - l.ints.at("pictureTop") - shownHeight;
    // Scales source coordinates to shown ones with integer division; a 240-wide picture shown 480
    // wide puts source x 100 at 200.
    return {l.ints.at("pictureLeft") + d.x * shownWidth / sourceWidth,
            top + d.y * shownHeight / sourceHeight, d.width * shownWidth / sourceWidth,
            d.height * shownHeight / sourceHeight};
}

Point PlayTest::centreOf(int slot, int copy) const {
    const gfx::Rect rect = shownRect(slot, copy);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void PlayTest::find(int slot) {
    tap(centreOf(slot));
}

Point PlayTest::emptyPlace() const {
    const ReportedLayout l = layout();
    const int left = l.ints.at("pictureLeft");
    const int top = l.ints.at("pictureTop");
    // Scans the top copy in 4-pixel steps from 8 pixels inside its bottom-right corner, and keeps
    // the first point lying more than 6 pixels outside every played difference.
    for (int y = top + l.ints.at("shownHeight") - 8; y > top; y -= 4) {
        for (int x = left + l.ints.at("shownWidth") - 8; x > left; x -= 4) {
            bool clear = true;
            for (int slot = 0; slot < 5 && clear; ++slot) {
                const gfx::Rect r = shownRect(slot, 0);
                clear =
                    x < r.x - 6 || x >= r.x + r.width + 6 || y < r.y - 6 || y >= r.y + r.height + 6;
            }
            if (clear) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "no empty place on the top copy";
    return {};
}

void PlayTest::waitForPrompt() {
    // At most 100 waits of 50 ms, so five seconds of virtual time.
    for (int step = 0; step < 100 && !flag("promptAnimation"); ++step) {
        wait(50);
    }
    ASSERT_TRUE(flag("promptAnimation"));
}

}  // namespace screens::testing
