#include "platform/raster/colour_keyed_blit.h"

#include <gtest/gtest.h>

#include "raster_test_support.h"

namespace platform {
namespace {

using testing::Canvas;

constexpr Pixel kMagenta = 0xFFFF00FF;
constexpr ColourValue kKey = colourValue(255, 0, 255);

TEST(TransparentBlt, NearestLeavesKeyPixelsOutExactly) {
    Canvas source(3, 1);
    source.set(0, 0, 0xFF102030);
    source.set(1, 0, kMagenta);
    source.set(2, 0, 0xFFFE00FF);  // one step off the key: drawn
    Canvas destination(6, 2, 24, 0xFF777777);
    transparentBlt(destination.dc(), 0, 0, 6, 2, source.dc(), 0, 0, 3, 1, kKey);
    const Pixel expected[] = {0xFF102030, 0xFF102030, 0xFF777777,
                              0xFF777777, 0xFFFE00FF, 0xFFFE00FF};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 6; ++x) {
            EXPECT_EQ(destination.at(x, y), expected[x]) << x << "," << y;
        }
    }
}

TEST(TransparentBlt, BilinearNeverBleedsTheKeyColourIntoNeighbours) {
    // A 2 x 2 block of key in white, doubled: destination pixels whose four
    // neighbours are all key stay untouched, the ones around blend to grey.
    Canvas source(6, 6, 24, 0xFFFFFFFF);
    for (int y = 2; y < 4; ++y) {
        for (int x = 2; x < 4; ++x) {
            source.set(x, y, kMagenta);
        }
    }
    Canvas destination(12, 12, 24, 0xFF000000);
    destination.dc().setStretchMode(StretchMode::Bilinear);
    transparentBlt(destination.dc(), 0, 0, 12, 12, source.dc(), 0, 0, 6, 6, kKey);
    int untouched = 0;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const Pixel pixel = destination.at(x, y);
            const Pixel red = (pixel >> 16) & 0xFF;
            // White blended over black is grey: any tint would be key colour.
            ASSERT_EQ(red, (pixel >> 8) & 0xFF) << x << "," << y;
            ASSERT_EQ(red, pixel & 0xFF) << x << "," << y;
            untouched += pixel == 0xFF000000 ? 1 : 0;
        }
    }
    EXPECT_EQ(untouched, 4);
    EXPECT_EQ(destination.at(5, 5), 0xFF000000u);
    EXPECT_EQ(destination.at(0, 0), 0xFFFFFFFFu);
}

TEST(TransparentBlt, ClipsToBothBitmaps) {
    Canvas source(2, 2, 24, 0xFF0000AA);
    Canvas destination(3, 3, 24, 0xFF777777);
    transparentBlt(destination.dc(), 1, -1, 4, 4, source.dc(), -1, 0, 4, 4, kKey);
    // Destination (2, 0) maps to source (0, 1): the only pixel inside both.
    EXPECT_EQ(destination.at(2, 0), 0xFF0000AAu);
    EXPECT_EQ(destination.at(1, 0), 0xFF777777u);
    EXPECT_EQ(destination.at(2, 1), 0xFF777777u);  // source row 2 lies outside
}

}  // namespace
}  // namespace platform
