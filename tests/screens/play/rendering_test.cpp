#include <memory>

#include "../../platform/golden_image.h"
#include "platform/shell/device.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

using platform::testing::expectMatchesGolden;
using platform::testing::GoldenTolerance;

// The copies and the band: the test pack's pictures go through the JPEG
// and PNG decoders of the machine, which may round a little differently.
constexpr GoldenTolerance kPictures{8, 0.002};
// With text: glyphs from other FreeType versions and hinting settings.
constexpr GoldenTolerance kText{48, 0.01};
// The band alone: the program's bitmaps enlarged by whole factors, nearest
// neighbour, over a flat fill. Exact.
constexpr GoldenTolerance kBitmaps{0, 0.0};

class RenderingTest : public PlayTest {
protected:
    // The window's picture, or a part of it.
    std::unique_ptr<platform::Bitmap> shot(const gfx::Rect& part = {}) const {
        const platform::Bitmap& window = *platform::composedMainWindow();
        const gfx::Rect area =
            part.width > 0 ? part : gfx::Rect{0, 0, window.width(), window.height()};
        auto copy = platform::Bitmap::create(area.width, area.height, 24);
        for (int y = 0; y < area.height; ++y) {
            for (int x = 0; x < area.width; ++x) {
                copy->row(y)[x] = window.pixel(area.x + x, area.y + y);
            }
        }
        return copy;
    }
    void startGameAt(int width, int height) {
        open(width, height);
        startGame();
    }
    gfx::Rect band() const {
        return {number("bandLeft"), number("bandTop"), number("shownWidth"), number("bandHeight")};
    }
};

// A level in play at picture size: three finds with their marks settled
// into green outer and yellow inner frames on both copies, a miss's cross
// fading, the circles counting the finds, a little time gone.
TEST_F(RenderingTest, ALevelInPlayWithThreeFinds) {
    startGameAt(240, 320);
    find(0);
    tap(centreOf(1, 1));
    wait(2000);
    find(2);
    wait(2000);
    tap(emptyPlace());
    wait(600);
    expectMatchesGolden(*shot(), "play/level-in-play", kPictures);
}

// The band's bitmaps grow k times: 2 at 480 x 640 (the copies enlarged
// twice, whose pixels the composition test checks), and above a shown width
// of 719 k = shown width / 240: 3 on a full-HD window, 4 on 1080 x 1920.
// Three finds (two by hints), three hints left, three misses' time gone.
TEST_F(RenderingTest, TheBandAtScales2To4) {
    const struct {
        int width;
        int height;
        int scale;
        const char* name;
    } cases[] = {{480, 640, 2, "play/band-scale-2"},
                 {1920, 1080, 3, "play/band-scale-3"},
                 {1080, 1920, 4, "play/band-scale-4"}};
    for (const auto& c : cases) {
        startGameAt(c.width, c.height);
        EXPECT_EQ(number("buttonHeight"), 10 * c.scale);
        find(0);
        key(platform::key::kLeftSoftKey);
        key(platform::key::kLeftSoftKey);
        for (int miss = 0; miss < 3; ++miss) {
            tap(emptyPlace());
        }
        wait(2000);
        expectMatchesGolden(*shot(band()), c.name, kBitmaps);
        TearDown();
        SetUp();
    }
}

// Two passes through the pack earn two stars; the heading, the title, the
// statistics and the blinking prompt.
TEST_F(RenderingTest, TheLevelWonPanel) {
    startGameAt(240, 320);
    game().levelsCompleted = 2 * game().levelCount;
    find(0);
    find(1);
    wait(2000);
    for (int slot = 2; slot < 5; ++slot) {
        find(slot);
    }
    wait(1700);
    waitForPrompt();
    // The prompt shows from its first tick.
    wait(150);
    expectMatchesGolden(*shot(), "play/level-won", kText);
}

TEST_F(RenderingTest, TheLevelLostPanel) {
    startGameAt(240, 320);
    game().timeLeft = 4;
    wait(2000);
    waitForPrompt();
    wait(150);
    expectMatchesGolden(*shot(), "play/level-lost", kText);
}

// 40-pixel squares below a width of 400, 80 from there; the squares' phase
// flips in the lower half.
TEST_F(RenderingTest, ThePauseOverlayAtWidths399And400) {
    for (const int width : {399, 400}) {
        startGameAt(width, 320);
        key(platform::key::kRightSoftKey);
        key(platform::key::kDown);
        expectMatchesGolden(*shot(), "play/pause-" + std::to_string(width), kText);
        TearDown();
        SetUp();
    }
}

TEST_F(RenderingTest, ATutorialStep) {
    open(240, 320);
    startTutorial();
    tap({10, 10});
    expectMatchesGolden(*shot(), "play/tutorial-step-1", kText);
}

// A white square with a dot inside each side's middle and one in the centre.
TEST_F(RenderingTest, TheSmartphoneCursor) {
    platform::setDeviceType(u"Smartphone");
    startGameAt(240, 320);
    key(platform::key::kLeft);
    key(platform::key::kUp);
    const gfx::Rect cursor = rect("cursor");
    expectMatchesGolden(*shot({cursor.x - 4, cursor.y - 4, cursor.width + 8, cursor.height + 8}),
                        "play/smartphone-cursor", kPictures);
}

}  // namespace
}  // namespace screens::testing
