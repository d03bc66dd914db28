/*
 * Checks ImageWidget. prepare loads the bitmap for resourceId from module into its cache, or, for
 * resource zero, a blank bitmap of the size passed. draw copies the cell at sourceX, state.width
 * wide, scaled and clipped to the screen, onto the target. 32-bit images are blended by opacity,
 * while display-depth ones are copied whole, with colour keying when transparent is set. When
 * releaseAfterDraw is set, draw drops the cache afterwards and a later draw reloads it. The screen
 * is 240 x 320 in every test.
 */
#include "gfx/image_widget.h"

#include <gtest/gtest.h>

#include "platform/raster/solid_fill.h"
#include "platform/window/screen_metrics.h"
#include "tests/gfx/memory_module.h"
#include "tests/gfx/target_bitmap.h"

namespace gfx {
namespace {

using testing::MemoryModule;
using testing::TargetBitmap;

constexpr platform::Pixel kWhite = 0xFFFFFFFFu;
constexpr platform::Pixel kRed = 0xFFFF0000u;
constexpr platform::Pixel kGreen = 0xFF00FF00u;
constexpr platform::Pixel kBlue = 0xFF0000FFu;

// A 32-bit bitmap, opaque, left half green and right half blue.
std::unique_ptr<platform::Bitmap> twoHalves(int width, int height) {
    auto bitmap = platform::Bitmap::create(width, height, 32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // For an even width, x < width / 2 is exactly the left half, for example columns 0 to
            // 4 of 10.
            bitmap->row(y)[x] = x < width / 2 ? kGreen : kBlue;
        }
    }
    return bitmap;
}

class ImageWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setScreenSize({240, 320}); }
    void TearDown() override { platform::setScreenSize({}); }
};

TEST_F(ImageWidgetTest, ThirtyTwoBitOpacityIsClampedAndScaled) {
    auto red = platform::Bitmap::create(2, 2, 32);
    for (auto& pixel : red->pixels()) {
        pixel = kRed;
    }
    MemoryModule module;
    // Resource 7 is the all-red 2 x 2 bitmap, drawn at 1,1 so that only pixels 1,1 to 2,2 may
    // change.
    module.addImage(7, *red);
    struct Case {
        int opacity;
        platform::Pixel expected;
    };
    // Opacity becomes a blend level out of 255. 50 gives 50 x 255 / 100 = 127, so red over white
    // keeps 255 red and gets about 128 (0x80) in green and blue.
    const Case cases[] = {
        {150, 0xFFFF0000u},  // above 100 counts as 100: blended at 255
        {100, 0xFFFF0000u},
        {50, 0xFFFF8080u},  // blended at 127 over white
        {0, 0xFFFFFFFFu},   // blended at 0: invisible
    };
    for (const auto& c : cases) {
        TargetBitmap target(4, 4);
        target.fill(kWhite);
        ImageWidget image;
        image.module = &module;
        image.resourceId = 7;
        ASSERT_EQ(image.prepare(target.context, 0, 0), 0);
        // prepare records the loaded bitmap's depth, and 32 selects the blended path.
        EXPECT_EQ(image.bitsPerPixel, 32);
        image.state.x = 1;
        image.state.y = 1;
        image.state.opacity = c.opacity;
        EXPECT_EQ(image.draw(target.context, {}), 0);
        EXPECT_EQ(target.at(1, 1), c.expected) << c.opacity;
        EXPECT_EQ(target.at(2, 2), c.expected) << c.opacity;
        EXPECT_EQ(target.at(0, 0), kWhite);
        EXPECT_EQ(target.at(3, 3), kWhite);
    }
}

TEST_F(ImageWidgetTest, ThirtyTwoBitImageHalfOffScreenShowsItsLeftHalf) {
    MemoryModule module;
    module.addImage(9, *twoHalves(10, 4));
    TargetBitmap target(260, 10);  // wider than the 240-pixel screen
    target.fill(kWhite);
    ImageWidget image;
    image.module = &module;
    image.resourceId = 9;
    ASSERT_EQ(image.prepare(target.context, 0, 0), 0);
    image.state.x = 230;
    image.state.y = 2;
    image.state.scaleX = 2.0;  // 20 wide, 10 of them on the screen
    image.state.scaleY = 2.0;
    EXPECT_EQ(image.draw(target.context, {}), 0);
    // Destination columns 230 to 239 are the first 10 of 20, which is source columns 0 to 4, all
    // green. Columns from 240 on are beyond the screen and stay white even though the target has
    // them.
    for (int x = 228; x < 260; ++x) {
        const platform::Pixel expected = (x >= 230 && x < 240) ? kGreen : kWhite;
        EXPECT_EQ(target.at(x, 5), expected) << x;
    }
    EXPECT_EQ(target.at(235, 9), kGreen);  // 8 rows high
    EXPECT_EQ(target.at(235, 1), kWhite);
}

TEST_F(ImageWidgetTest, ResourceZeroGivesABlankBitmapThatIsNeverReplaced) {
    TargetBitmap target(4, 4);
    ImageWidget image;
    // With no module and resource zero, prepare creates a blank 30 x 20 bitmap at display depth
    // and takes that size into state.
    EXPECT_EQ(image.prepare(target.context, 30, 20), 0);
    EXPECT_EQ(image.state.width, 30);
    EXPECT_EQ(image.state.height, 20);
    EXPECT_EQ(image.bitsPerPixel, platform::Bitmap::kDisplayDepth);
    const platform::Bitmap* first = image.cache.bitmap();

    image.state.width = 5;  // a sprite cell, say
    // Once the cache holds a bitmap, prepare keeps it and leaves the size alone, whatever size is
    // passed.
    EXPECT_EQ(image.prepare(target.context, 50, 50), 0);
    EXPECT_EQ(image.cache.bitmap(), first);
    EXPECT_EQ(image.state.width, 5);  // a loaded bitmap is not measured again
}

TEST_F(ImageWidgetTest, MissingResourceFailsToDraw) {
    MemoryModule module;
    TargetBitmap target(4, 4);
    target.fill(kWhite);
    ImageWidget image;
    image.module = &module;
    image.resourceId = 42;
    image.state.width = 2;
    image.state.height = 2;
    // Resource 42 was never added, so prepare returns 1, and draw, still without a bitmap, fails
    // too and paints nothing.
    EXPECT_EQ(image.prepare(target.context, 0, 0), 1);
    EXPECT_EQ(image.draw(target.context, {}), 1);
    EXPECT_EQ(target.at(0, 0), kWhite);
}

// A blank bitmap of four one-pixel columns: red, green, blue, white.
void paintColumns(ImageWidget& image, const DrawContext& reference) {
    // Resource zero: prepare makes a blank 4 x 1 bitmap, and the columns are filled in through the
    // cache's own context.
    ASSERT_EQ(image.prepare(reference, 4, 1), 0);
    const platform::ColourValue columns[] = {
        platform::colourValue(255, 0, 0), platform::colourValue(0, 255, 0),
        platform::colourValue(0, 0, 255), platform::colourValue(255, 255, 255)};
    for (int x = 0; x < 4; ++x) {
        platform::fillSolid(*image.cache.context().handle(), x, 0, 1, 1, columns[x]);
    }
}

TEST_F(ImageWidgetTest, OpaqueImagesIgnoreOpacityAndDrawTheirSourceCell) {
    TargetBitmap target(8, 4);
    target.fill(0xFF000000u);
    ImageWidget image;
    image.releaseAfterDraw = false;
    paintColumns(image, target.context);
    image.state.width = 1;  // one cell
    image.sourceX = 2;
    // Opacity 0 hides a 32-bit image, but this display-depth bitmap is drawn in full anyway.
    image.state.opacity = 0;
    image.state.scaleX = 3.0;
    image.state.scaleY = 2.0;
    EXPECT_EQ(image.draw(target.context, {}), 0);
    for (int x = 0; x < 8; ++x) {
        // Column 2 (blue), one wide, is scaled by 3 to fill x 0 to 2. Its one row is scaled by 2
        // to fill rows 0 and 1, so row 2 stays black.
        EXPECT_EQ(target.at(x, 1), x < 3 ? kBlue : 0xFF000000u) << x;
    }
    EXPECT_EQ(target.at(0, 2), 0xFF000000u);
}

// The hint strip's way: a temporary widget over a strip of six 12-pixel cells, drawn one cell at
// a time. Every draw ends by dropping the bitmap, so the next draw reloads it inside draw, which
// resets width to the whole strip; that draw must still show only the cell it was asked for.
TEST_F(ImageWidgetTest, SpriteCellDrawnAgainAfterItsReleaseShowsOnlyThatCell) {
    constexpr int kCells = 6;
    constexpr int kCellWidth = 12;
    const platform::Pixel cellColours[kCells] = {kRed,        kGreen,      kBlue,
                                                 0xFFFFFF00u, 0xFF00FFFFu, 0xFFFF00FFu};
    auto strip = platform::Bitmap::create(kCells * kCellWidth, 4, 24);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < kCells * kCellWidth; ++x) {
            strip->row(y)[x] = cellColours[x / kCellWidth];
        }
    }
    MemoryModule module;
    module.addImage(121, *strip);

    TargetBitmap target(100, 10);
    ImageWidget image;
    image.module = &module;
    image.resourceId = 121;
    ASSERT_TRUE(image.releaseAfterDraw);
    ASSERT_EQ(image.prepare(target.context, 0, 0), 0);
    // prepare measures the whole strip: 6 x 12 = 72.
    ASSERT_EQ(image.state.width, kCells * kCellWidth);

    for (const int cell : {4, 1}) {
        target.fill(kWhite);
        // This is set before every draw, because the reload inside the previous cell's draw has
        // put width back to 72.
        image.state.width = kCellWidth;
        image.sourceX = cell * kCellWidth;
        image.state.x = 10;
        image.state.scaleX = 2.0;
        image.state.scaleY = 2.0;
        // Cell 4 is source columns 48 to 59, drawn 24 wide at x = 10, so target columns 10 to 33
        // show its colour.
        EXPECT_EQ(image.draw(target.context, {}), 0);
        EXPECT_TRUE(image.cache.empty()) << cell;
        for (int x = 0; x < 100; ++x) {
            const bool inside = x >= 10 && x < 10 + 2 * kCellWidth;
            EXPECT_EQ(target.at(x, 3), inside ? cellColours[cell] : kWhite)
                << "cell " << cell << " x " << x;
        }
        EXPECT_EQ(target.at(15, 8), kWhite) << cell;  // 4 rows at scale 2
    }
    // The reload inside the last draw measured the whole strip again: owners set the cell width
    // before each draw.
    EXPECT_EQ(image.state.width, kCells * kCellWidth);
}

TEST_F(ImageWidgetTest, ColourKeyLeavesItsColourOut) {
    TargetBitmap target(4, 1);
    target.fill(0xFF101010u);
    ImageWidget image;
    paintColumns(image, target.context);
    image.transparent = true;
    // Green, the second column, is the key.
    image.colourKey = Colour{0, 255, 0, 255};
    EXPECT_EQ(image.draw(target.context, {}), 0);
    EXPECT_EQ(target.at(0, 0), kRed);
    // The keyed column lets the grey background through.
    EXPECT_EQ(target.at(1, 0), 0xFF101010u);
    EXPECT_EQ(target.at(2, 0), kBlue);
    EXPECT_EQ(target.at(3, 0), kWhite);
    EXPECT_TRUE(image.cache.empty());  // released after the draw
}

TEST_F(ImageWidgetTest, ZeroSizedDestinationDrawsNothing) {
    MemoryModule module;
    module.addImage(9, *twoHalves(10, 4));
    // In each case the destination has no whole column. 10 x 0.05 = 0.5 is under one pixel, and 0
    // and -1 give none, yet draw still returns 0.
    for (double scale : {0.0, 0.05, -1.0}) {
        TargetBitmap target(12, 6);
        target.fill(kWhite);
        ImageWidget image;
        image.module = &module;
        image.resourceId = 9;
        ASSERT_EQ(image.prepare(target.context, 0, 0), 0);
        image.state.scaleX = scale;
        EXPECT_EQ(image.draw(target.context, {}), 0);
        for (auto pixel : target.bitmap->pixels()) {
            ASSERT_EQ(pixel, kWhite) << scale;
        }
    }
}

}  // namespace
}  // namespace gfx
