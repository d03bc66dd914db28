#include "play_fixture.h"

namespace screens::testing {
namespace {

class RepaintTest : public PlayTest {
protected:
    static bool inside(const gfx::Rect& inner, const gfx::Rect& outer) {
        return inner.x >= outer.x && inner.y >= outer.y &&
               inner.x + inner.width <= outer.x + outer.width &&
               inner.y + inner.height <= outer.y + outer.height;
    }
};

// Only what changed is painted again: a mark's tick its frames on the two
// copies, a countdown tick the part of the band the time bar covered.
TEST_F(RepaintTest, TicksRepaintOnlyWhatTheyChange) {
    startGame();  // the countdown ticks at 2200, 3200, ... of the clock
    wait(50);
    find(0);  // the mark ticks every 50 ms from 1300 to 2900
    const gfx::Rect top = shownRect(0, 0);
    const gfx::Rect bottom = shownRect(0, 1);
    const gfx::Rect topMark{top.x - 2, top.y - 2, top.width + 4, top.height + 4};
    const gfx::Rect bottomMark{bottom.x - 2, bottom.y - 2, bottom.width + 4, bottom.height + 4};
    paints.clear();
    wait(50);
    ASSERT_FALSE(paints.empty());
    bool topPainted = false;
    bool bottomPainted = false;
    for (const gfx::Rect& paint : paints) {
        EXPECT_TRUE(inside(paint, topMark) || inside(paint, bottomMark))
            << paint.x << ", " << paint.y << " " << paint.width << " x " << paint.height;
        topPainted = topPainted || inside(paint, topMark);
        bottomPainted = bottomPainted || inside(paint, bottomMark);
    }
    EXPECT_TRUE(topPainted);
    EXPECT_TRUE(bottomPainted);

    wait(1700);
    ASSERT_EQ(flags("foundMarks")[0], false);
    const int timeLeft = game().timeLeft;
    paints.clear();
    wait(300);
    ASSERT_EQ(game().timeLeft, timeLeft - 1);
    const gfx::Rect expected{0, 640 / 2 - 20 / 2, (480 - 3 * 80) * timeLeft / 130, 20};
    EXPECT_EQ(paints, std::vector<gfx::Rect>{expected});
}

}  // namespace
}  // namespace screens::testing
