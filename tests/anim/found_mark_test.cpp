/*
 * Tests FoundMark, an animation over two outer and two inner frame widgets placed from two
 * rectangles. setRects comes before build(), whose keyframes copy the frames' places. Once
 * started, every frame blinks two ticks on and two off. At tick 32 every frame turns opaque, the
 * outer frames green and the inner ones yellow, and the mark stays visible after it stops.
 */
#include "anim/found_mark.h"

#include <gtest/gtest.h>

namespace anim {
namespace {

constexpr platform::WindowHandle kWindow{3};

TEST(FoundMark, SetRectsPlacesInnerFramesOnePixelInside) {
    FoundMark mark;
    mark.setRects({10, 20, 30, 40}, {110, 220, 16, 8});
    auto box = [](const gfx::FrameWidget& frame) {
        return gfx::Rect{frame.state.x, frame.state.y, frame.state.width, frame.state.height};
    };
    EXPECT_EQ(box(mark.outerFrames[0]), (gfx::Rect{10, 20, 30, 40}));
    EXPECT_EQ(box(mark.outerFrames[1]), (gfx::Rect{110, 220, 16, 8}));
    // Each inner frame is inset by one pixel on every side: x and y plus 1, width and height minus
    // 2.
    EXPECT_EQ(box(mark.innerFrames[0]), (gfx::Rect{11, 21, 28, 38}));
    EXPECT_EQ(box(mark.innerFrames[1]), (gfx::Rect{111, 221, 14, 6}));
}

TEST(FoundMark, BlinksTwoOnTwoOffThenStaysGreenAndYellow) {
    FoundMark mark;
    mark.setRects({10, 20, 30, 40}, {110, 220, 30, 40});
    mark.window = kWindow;
    mark.build();
    mark.start();
    const gfx::FrameWidget* frames[] = {&mark.outerFrames[0], &mark.outerFrames[1],
                                        &mark.innerFrames[0], &mark.innerFrames[1]};
    int t = 0;
    while (mark.running() && t < 100) {
        mark.tick();
        // On when t % 4 is 0 or 1, off when it is 2 or 3. Tick 32 gives 0, so the final state is
        // on.
        const int expected = (t % 4 < 2) ? 100 : 0;
        for (const auto* frame : frames) {
            ASSERT_EQ(frame->state.opacity, expected) << "tick " << t;
        }
        EXPECT_EQ(mark.outerFrames[0].state.red, t == 32 ? 0 : 255) << "tick " << t;
        ++t;
    }
    EXPECT_EQ(t, 33);  // ticks 0 to 32

    EXPECT_TRUE(mark.visibleWhenStopped);
    for (const auto& frame : mark.outerFrames) {
        EXPECT_EQ(frame.state.red, 0);
        EXPECT_EQ(frame.state.green, 255);
        EXPECT_EQ(frame.state.blue, 0);
    }
    for (const auto& frame : mark.innerFrames) {
        EXPECT_EQ(frame.state.red, 255);
        EXPECT_EQ(frame.state.green, 255);
        EXPECT_EQ(frame.state.blue, 0);
    }
    for (const auto* frame : frames) {
        EXPECT_EQ(frame->state.opacity, 100);
    }
    EXPECT_EQ(mark.outerFrames[1].state.x, 110);  // the keyframes kept the places
    EXPECT_EQ(mark.innerFrames[1].state.width, 28);
}

}  // namespace
}  // namespace anim
