#include <vector>

#include "platform/shell/device.h"
#include "platform/window/window_system.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

// On a full-HD window the test pack's copies are 828 pixels wide, more than
// any handheld showed, between wide margins.
class WideWindowTest : public PlayTest {
protected:
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;
    static constexpr std::uint32_t kMargin = 0xC68EEF;  // Palette 5

    void SetUp() override {
        PlayTest::SetUp();
        open(kWidth, kHeight);
    }

    // Points in the margins left and right of the copies, rows first, that
    // show anything but the margins' colour.
    int pointsOnTheMargins() const {
        const int left = number("pictureLeft");
        const int right = left + number("shownWidth");
        int count = 0;
        for (int y = 0; y < kHeight; y += 3) {
            for (int x = 0; x < kWidth; x += 3) {
                if ((x < left || x >= right) && colourAt({x, y}) != kMargin) {
                    ++count;
                }
            }
        }
        return count;
    }
};

TEST_F(WideWindowTest, TheComboPopupStandsOnTheCopyNotOnTheMargin) {
    startGame();
    ASSERT_GT(number("shownWidth"), 719);
    find(0);
    wait(500);
    find(1);
    wait(100);
    ASSERT_TRUE(flag("comboAnimation"));
    EXPECT_EQ(pointsOnTheMargins(), 0);
    // The popup's outline shows just above the band, at the copy's right.
    const int bandTop = number("bandTop");
    const int right = number("pictureLeft") + number("shownWidth");
    bool outlineSeen = false;
    for (int y = bandTop - 60; y < bandTop && !outlineSeen; ++y) {
        for (int x = right - 300; x < right && !outlineSeen; ++x) {
            // (255, 0, 216) as the window's 16-bit pixels keep it.
            const std::uint32_t colour = colourAt({x, y});
            outlineSeen =
                colour >> 16 == 0xFF && (colour >> 8 & 0xFF) == 0 && (colour & 0xFF) > 200;
        }
    }
    EXPECT_TRUE(outlineSeen);
}

TEST_F(WideWindowTest, TheTutorialTextWrapsToTheCopiesWidth) {
    startTutorial();
    EXPECT_EQ(pointsOnTheMargins(), 0);
    // The panel's pale pink face in the middle of the client.
    bool panelSeen = false;
    for (int x = kWidth / 2 - 300; x < kWidth / 2 + 300 && !panelSeen; ++x) {
        panelSeen = colourAt({x, kHeight / 2}) == 0xFFDBFF;
    }
    EXPECT_TRUE(panelSeen);
}

// The star grows three times with copies 828 wide (3.45 times the
// handheld's 240), so that its pixels stay square: every source pixel
// covers a whole 3 x 3 block. Where the star shows is found by drawing the
// panel without it (the heading, which counts the levels, differs too, so
// only the corner of the stars is compared).
TEST_F(WideWindowTest, TheStarGrowsByAWholeFactor) {
    std::vector<std::vector<std::uint32_t>> panels;
    for (const bool star : {false, true}) {
        startGame();
        game().levelsCompleted = star ? game().levelCount : 0;
        for (int slot = 0; slot < 5; ++slot) {
            find(slot);
            wait(2000);
        }
        waitForPrompt();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(colourAt({x, y}));
            }
        }
        panels.push_back(std::move(pixels));
        TearDown();
        SetUp();
    }
    // m = 1080 / 12; the strip of three 72-pixel stars ends m from the
    // right, and the first star is its rightmost.
    const int m = kHeight / 12;
    const int starX = kWidth - m - 72;
    const int starY = m;
    int changed = 0;
    for (int y = starY - 10; y < starY + 82; ++y) {
        for (int x = starX - 144; x < kWidth; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
            if (panels[0][at] == panels[1][at]) {
                continue;
            }
            ++changed;
            ASSERT_TRUE(x >= starX && x < starX + 72 && y >= starY && y < starY + 72)
                << "changed outside the star at " << x << ", " << y;
            const int blockX = starX + (x - starX) / 3 * 3;
            const int blockY = starY + (y - starY) / 3 * 3;
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    const std::size_t other =
                        static_cast<std::size_t>(blockY + dy) * kWidth + blockX + dx;
                    EXPECT_NE(panels[0][other], panels[1][other])
                        << "a block cut at " << blockX + dx << ", " << blockY + dy;
                }
            }
        }
    }
    EXPECT_GT(changed, 72 * 72 / 4);
}

// The aiming cursor grows with the band (k = 3 for copies 828 wide): a
// 60-pixel square drawn with 3-pixel lines, stepping 3 times as far.
TEST_F(WideWindowTest, TheAimingCursorGrowsWithTheBand) {
    platform::setDeviceType(u"Smartphone");
    startGame();
    ASSERT_EQ(number("buttonHeight"), 30);
    const gfx::Rect start = rect("cursor");
    EXPECT_EQ(start.width, 60);
    EXPECT_EQ(start.height, 60);
    keyDown(platform::key::kRight);
    keyDown(platform::key::kRight);
    keyUp(platform::key::kRight);
    const gfx::Rect moved = rect("cursor");
    EXPECT_EQ(moved.x, start.x + 3 * (2 + 3));
    constexpr std::uint32_t kWhite = 0xFFFFFF;
    for (int line = 0; line < 3; ++line) {
        EXPECT_EQ(colourAt({moved.x + line, moved.y + 20}), kWhite) << line;
        EXPECT_EQ(colourAt({moved.x + 20, moved.y + moved.height - 1 - line}), kWhite) << line;
    }
    // Where the frame stood before the move, the copy shows again.
    for (int line = -1; line < 3; ++line) {
        EXPECT_NE(colourAt({start.x + line, start.y + 20}), kWhite) << line;
    }
    // The centre dot: 3 x 3 white pixels.
    for (int dy = 0; dy < 3; ++dy) {
        for (int dx = 0; dx < 3; ++dx) {
            EXPECT_EQ(colourAt({moved.x + 30 + dx, moved.y + 30 + dy}), kWhite) << dx << dy;
        }
    }
}

}  // namespace
}  // namespace screens::testing
