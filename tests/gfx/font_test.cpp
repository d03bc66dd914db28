/*
 * Checks how Font turns a point size into a pixel height from the screen's vertical dpi, what
 * face, weight and smoothing a fresh font starts with, and when the typeface from getHandle is
 * rebuilt. Tests change the global screen size or device type. The fixture therefore saves the
 * screen size first and restores it afterwards, and also sets the device type back.
 */
#include "gfx/font.h"

#include <gtest/gtest.h>

#include "platform/shell/device.h"
#include "platform/text/default_typeface.h"
#include "platform/window/screen_metrics.h"

namespace gfx {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override { saved = platform::screenSize(); }
    void TearDown() override {
        platform::setScreenSize(saved);
        platform::setDeviceType(u"PocketPC");
    }
    platform::ScreenSize saved;
};

struct PointCase {
    int shorterSide;  // of the screen: 240 gives 96 dpi, 480 gives 192
    int points;
    int pixels;
};

TEST_F(FontTest, PointSizeUsesTheVerticalDpiRoundedToNearest) {
    // Pixels are points x dpi / 72, rounded to nearest. For example, 10 pt at 96 dpi is 960 / 72 =
    // 13.33, so 13, and at 192 dpi 26.67 rounds up to 27.
    const PointCase cases[] = {
        {240, 10, 13},                // 13.33
        {480, 10, 27},                // 26.67
        {240, 9, 12},  {240, 8, 11},  // 10.67
        {360, 12, 24},                // 144 dpi
        {240, 0, 0},
    };
    for (const auto& c : cases) {
        // The longer side is 4/3 of the shorter, so 240 gives a 240 x 320 screen.
        platform::setScreenSize({c.shorterSide, c.shorterSide * 4 / 3});
        Font font;
        EXPECT_EQ(font.setPointSize(c.points), 0);
        EXPECT_EQ(font.pixelHeight(), c.pixels) << c.points << " pt on " << c.shorterSide;
    }
}

TEST_F(FontTest, StartsAtTheSystemSizeWithAPlainFace) {
    platform::setScreenSize({480, 640});
    Font font;
    EXPECT_EQ(font.pixelHeight(), platform::userInterfaceTextHeight());
    // On a 480 x 640 screen the system text height is 24 pixels, and the handle below is built at
    // that height.
    EXPECT_EQ(font.pixelHeight(), 24);
    EXPECT_FALSE(font.bold);
    EXPECT_FALSE(font.antialiased);
    platform::Typeface* handle = font.getHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->description().pixelHeight, 24);
    // Weight 400 is the plain face; bold gives 700, as the next test shows.
    EXPECT_EQ(handle->description().weight, 400);
    EXPECT_FALSE(handle->description().antialiased);
    EXPECT_EQ(handle->description().face, u"Tahoma");
}

TEST_F(FontTest, HandleIsKeptUntilTheSizeChanges) {
    Font font;
    font.setPixelHeight(20);
    font.bold = true;
    font.antialiased = true;
    platform::Typeface* first = font.getHandle();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->description().weight, 700);
    EXPECT_TRUE(first->description().antialiased);
    // Changing the style alone does not rebuild the handle.
    font.bold = false;
    // The same pointer comes back, still at weight 700, because only a size change rebuilds it.
    EXPECT_EQ(font.getHandle(), first);
    EXPECT_EQ(font.getHandle()->description().weight, 700);
    font.setPixelHeight(31);
    platform::Typeface* second = font.getHandle();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->description().pixelHeight, 31);
    // Rebuilt at the new height, the handle now takes up bold being off.
    EXPECT_EQ(second->description().weight, 400);
}

TEST_F(FontTest, SmartphoneDevicesUseSegoe) {
    platform::setDeviceType(u"Smartphone");
    ASSERT_TRUE(platform::isSmartphone());
    Font font;
    ASSERT_NE(font.getHandle(), nullptr);
    EXPECT_EQ(font.getHandle()->description().face, u"Segoe");
}

}  // namespace
}  // namespace gfx
