#include "platform/shell/device.h"
#include "platform/window/window_system.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

class SmartphoneTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        platform::setDeviceType(u"Smartphone");
    }
};

// Held direction keys repeat: each step is one pixel longer, up to 8, and
// any key's release starts again at 2. The cursor keeps to the copies'
// width and runs from the top copy's top to the client's bottom.
TEST_F(SmartphoneTest, TheCursorAcceleratesAndStaysOnTheCopies) {
    startGame();
    const gfx::Rect start = rect("cursor");
    ASSERT_EQ(start, (gfx::Rect{240, 155, 20, 20}));
    int expectedX = start.x;
    for (const int step : {2, 3, 4, 5, 6, 7, 8, 8, 8}) {
        keyDown(platform::key::kRight);
        expectedX += step;
        EXPECT_EQ(rect("cursor").x, expectedX);
    }
    EXPECT_EQ(number("cursorStep"), 8);
    keyUp(platform::key::kRight);
    EXPECT_EQ(number("cursorStep"), 2);

    struct Clamp {
        std::uint32_t key;
        gfx::Rect end;
    };
    const Clamp clamps[] = {
        {platform::key::kRight, {460, 155, 20, 20}},
        {platform::key::kUp, {460, 0, 20, 20}},
        {platform::key::kLeft, {0, 0, 20, 20}},
        {platform::key::kDown, {0, 620, 20, 20}},
    };
    for (const Clamp& clamp : clamps) {
        for (int press = 0; press < 100; ++press) {
            keyDown(clamp.key);
        }
        keyUp(clamp.key);
        EXPECT_EQ(rect("cursor"), clamp.end) << clamp.key;
    }
}

// The action key taps at the cursor's centre; the soft buttons cannot be
// tapped, but the soft keys work.
TEST_F(SmartphoneTest, TheActionKeyTapsAtTheCursor) {
    startGame();
    const Point target = centreOf(0, 1);
    while (rect("cursor").x + 10 < target.x) {
        key(platform::key::kRight);
    }
    while (rect("cursor").x + 10 > target.x) {
        key(platform::key::kLeft);
    }
    while (rect("cursor").y + 10 < target.y) {
        key(platform::key::kDown);
    }
    key(platform::key::kAction);
    EXPECT_TRUE(game().found[static_cast<std::size_t>(playedDifference(0))]);
    EXPECT_EQ(game().phase, game::GamePhase::Playing) << "the action key does not pause";

    const gfx::Rect menu = rect("menuButton");
    tap({menu.x + 2, menu.y + 2});
    EXPECT_FALSE(flag("menuButtonDown"));
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    key(platform::key::kRightSoftKey);
    EXPECT_EQ(game().phase, game::GamePhase::Paused);
}

}  // namespace
}  // namespace screens::testing
