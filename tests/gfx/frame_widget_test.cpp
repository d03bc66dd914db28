/*
 * Checks that FrameWidget draws a one-pixel red outline of its rectangle, widened by scaleX, on a
 * black target. It draws at full colour for any non-zero opacity, and not at all when opacity is
 * zero or the update rectangle misses it. Every pixel of the 24 x 10 target is compared after each
 * case.
 */
#include "gfx/frame_widget.h"

#include <gtest/gtest.h>

#include "tests/gfx/target_bitmap.h"

namespace gfx {
namespace {

using testing::TargetBitmap;

constexpr platform::Pixel kBlack = 0xFF000000u;
constexpr platform::Pixel kRed = 0xFFFF0000u;

TEST(FrameWidget, OutlinesItsScaledRectangleUnlessOpacityIsZeroOrItLiesOutsideTheUpdate) {
    struct Case {
        int opacity;
        Rect update;
        bool drawn;
    };
    const Rect whole{0, 0, 24, 10};
    // {16, 6, 1, 1} covers only the bottom-right corner pixel, while {18, 0, 6, 10} starts two
    // columns right of the frame's last column, 16.
    for (const Case c : {Case{100, whole, true}, Case{37, whole, true}, Case{0, whole, false},
                         // One of its pixels in the update is enough: the frame is drawn whole.
                         Case{100, {16, 6, 1, 1}, true}, Case{100, {18, 0, 6, 10}, false}}) {
        TargetBitmap target(24, 10);
        target.fill(kBlack);
        FrameWidget frame;
        frame.state.x = 2;
        frame.state.y = 3;
        frame.state.width = 10;
        frame.state.height = 4;
        frame.state.scaleX = 1.5;  // 15 wide
        frame.state.red = 255;
        frame.state.opacity = c.opacity;
        EXPECT_EQ(frame.draw(target.context, c.update), 0);

        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 24; ++x) {
                // Width 10 x 1.5 = 15 gives columns 2 to 16; height 4 gives rows 3 to 6.
                const bool inside = x >= 2 && x <= 16 && y >= 3 && y <= 6;
                const bool border = inside && (x == 2 || x == 16 || y == 3 || y == 6);
                ASSERT_EQ(target.at(x, y), border && c.drawn ? kRed : kBlack)
                    << c.opacity << ": " << x << "," << y;
            }
        }
    }
}

}  // namespace
}  // namespace gfx
