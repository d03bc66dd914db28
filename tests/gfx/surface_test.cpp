/*
 * Checks Surface's lifecycle. A create on a surface that already has a bitmap returns 0 without
 * replacing or resizing it. Release empties the surface for another create. createWithFormat
 * either gives a bitmap of the asked depth or returns 1 and leaves no bitmap.
 */
#include "gfx/surface.h"

#include <gtest/gtest.h>

namespace gfx {
namespace {

TEST(Surface, CreatingAnExistingSurfaceKeepsItsSizeAndSucceeds) {
    const DrawContext reference;
    Surface surface;
    ASSERT_EQ(surface.create(reference, 20, 10), 0);
    platform::Bitmap* first = surface.bitmap();
    // Both later calls return 0, yet the 20 x 10 bitmap from the first create stays, and the
    // context still draws into it.
    EXPECT_EQ(surface.create(reference, 50, 40), 0);
    EXPECT_EQ(surface.createWithFormat(reference, 5, 5, 1, 1), 0);
    EXPECT_EQ(surface.bitmap(), first);
    EXPECT_EQ(surface.width(), 20);
    EXPECT_EQ(surface.height(), 10);
    EXPECT_EQ(surface.context().handle()->target(), first);
}

TEST(Surface, ReleaseEmptiesAndTheSurfaceCanBeCreatedAgain) {
    const DrawContext reference;
    Surface surface;
    EXPECT_EQ(surface.release(), 0);  // nothing to release
    EXPECT_TRUE(surface.empty());
    ASSERT_EQ(surface.create(reference, 20, 10), 0);
    EXPECT_FALSE(surface.empty());
    EXPECT_EQ(surface.release(), 0);
    EXPECT_TRUE(surface.empty());
    EXPECT_EQ(surface.bitmap(), nullptr);
    EXPECT_EQ(surface.width(), 0);
    ASSERT_EQ(surface.create(reference, 30, 5), 0);
    EXPECT_EQ(surface.width(), 30);
    EXPECT_EQ(surface.bitmap()->width(), 30);
    EXPECT_EQ(surface.bitmap()->height(), 5);
}

struct FormatCase {
    int width;
    int height;
    int planes;
    int bitsPerPixel;
    int result;
    int depth;  // of the bitmap when made
};

TEST(Surface, CreateMakesCompatibleBitmapsAndCreateWithFormatTheAskedDepth) {
    const DrawContext reference;
    Surface compatible;
    ASSERT_EQ(compatible.create(reference, 4, 4), 0);
    // create takes the display depth rather than a depth given by the caller.
    EXPECT_EQ(compatible.bitmap()->bitsPerPixel(), platform::Bitmap::kDisplayDepth);
    // Rows read width, height, planes, bits per pixel, expected result, depth: two planes, 7 bits,
    // a zero width and a negative height each give 1.
    const FormatCase cases[] = {
        {4, 4, 1, 1, 0, 1}, {4, 4, 1, 32, 0, 32}, {4, 4, 1, 24, 0, 24}, {4, 4, 2, 1, 1, 0},
        {4, 4, 1, 7, 1, 0}, {0, 4, 1, 32, 1, 0},  {4, -1, 1, 32, 1, 0},
    };
    for (const auto& c : cases) {
        Surface surface;
        EXPECT_EQ(surface.createWithFormat(reference, c.width, c.height, c.planes, c.bitsPerPixel),
                  c.result)
            << c.width << "x" << c.height << " " << c.planes << "/" << c.bitsPerPixel;
        if (c.result == 0) {
            EXPECT_EQ(surface.bitmap()->bitsPerPixel(), c.depth);
        } else {
            // A failed creation keeps what it made until release frees it.
            EXPECT_EQ(surface.bitmap(), nullptr);
            EXPECT_EQ(surface.release(), 0);
            EXPECT_TRUE(surface.empty());
        }
    }
}

}  // namespace
}  // namespace gfx
