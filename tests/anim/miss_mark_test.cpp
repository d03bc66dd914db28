/*
 * Tests MissMark, an animation of one cross widget placed around centreX and centreY at the given
 * scale. build() sets up the widget and its keyframes. After start, the cross holds full opacity
 * through tick 10, fades to 0 at tick 30 and stays hidden. clear() followed by a new build
 * restarts at time 0.
 */
#include "anim/miss_mark.h"

#include <gtest/gtest.h>

#include <vector>

namespace anim {
namespace {

constexpr platform::WindowHandle kWindow{3};

TEST(MissMark, CrossIsCentredOnTheTapAtItsScale) {
    struct Case {
        double scale;
        int x;
        int y;
        int drawnSide;
    };
    // The drawn square is centred on (100, 50). At scale 1.0 its side is 18, so x = 100 - 9 = 91
    // and y = 50 - 9 = 41.
    const Case cases[] = {{1.0, 91, 41, 18}, {2.0, 82, 32, 36}, {1.5, 87, 37, 27}};
    for (const auto& c : cases) {
        MissMark mark;
        mark.centreX = 100;
        mark.centreY = 50;
        mark.scale = c.scale;
        mark.window = kWindow;
        mark.build();
        const gfx::WidgetState& state = mark.mark.state;
        EXPECT_EQ(state.x, c.x) << c.scale;
        EXPECT_EQ(state.y, c.y) << c.scale;
        EXPECT_EQ(static_cast<int>(state.width * state.scaleX), c.drawnSide) << c.scale;
        EXPECT_EQ(static_cast<int>(state.height * state.scaleY), c.drawnSide) << c.scale;
        EXPECT_EQ(mark.mark.resourceId, 101);
        EXPECT_FALSE(mark.mark.releaseAfterDraw);
    }
}

TEST(MissMark, HoldsTenTicksFadesOutAndStopsOnTickThirty) {
    MissMark mark;
    mark.window = kWindow;
    mark.build();
    mark.start();
    std::vector<int> opacities;
    while (mark.running() && opacities.size() < 100) {
        mark.tick();
        opacities.push_back(mark.mark.state.opacity);
    }
    ASSERT_EQ(opacities.size(), 31u);
    EXPECT_EQ(opacities[10], 100);
    EXPECT_EQ(opacities[20], 50);
    EXPECT_EQ(opacities[30], 0);
    EXPECT_FALSE(mark.visibleWhenStopped);
}

TEST(MissMark, ClearAndRebuildStartsOverFromTickZero) {
    MissMark mark;
    mark.window = kWindow;
    mark.build();
    mark.start();
    for (int i = 0; i < 20; ++i) {
        mark.tick();
    }
    mark.clear();
    mark.centreX = 40;
    mark.window = kWindow;
    mark.build();
    mark.start();
    mark.tick();
    EXPECT_EQ(mark.time(), 1);
    EXPECT_EQ(mark.mark.state.opacity, 100);
    // 40 - 9, the same 18-pixel side as at scale 1.0 above, which shows that the new centre took
    // effect.
    EXPECT_EQ(mark.mark.state.x, 31);
}

}  // namespace
}  // namespace anim
