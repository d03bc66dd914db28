/*
 * Checks LabelWidget, which draws its outlined text in its box. It either draws straight onto the
 * target, or renders the whole box into a cache bitmap and then stretches or blends it with
 * magenta left out as the key. The cache path is used when the label is scaled, translucent or
 * filled with a gradient. The fixture gives a 14-pixel font, white text with a 2-pixel dark blue
 * outline and a 100 x 20 box at 10,10. It keeps the cache after each draw so tests can read it.
 * Most tests compare every target pixel with a copy taken before the draw, requiring that only the
 * label's own pixels change.
 */
#include "gfx/label_widget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "../platform/golden_image.h"
#include "platform/raster/alpha_blend.h"
#include "platform/raster/blit.h"
#include "platform/window/screen_metrics.h"
#include "tests/gfx/target_bitmap.h"

namespace gfx {
namespace {

using testing::TargetBitmap;

constexpr platform::Pixel kMagenta = 0xFFFF00FFu;

// Something like a photograph: smooth colour changes with some grain, so
// that a pixel put back wrongly shows.
void paintBackground(TargetBitmap& target) {
    const platform::Bitmap& bitmap = *target.bitmap;
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            // Each channel is masked to 8 bits. (x * y) % 7 and (x ^ y) % 11 add grain, and 128 +
            // x - y wraps past 255 or below 0 through the mask.
            const auto red = static_cast<platform::Pixel>((x * 3 + (x * y) % 7) & 0xFF);
            const auto green = static_cast<platform::Pixel>((y * 5 + (x ^ y) % 11) & 0xFF);
            const auto blue = static_cast<platform::Pixel>((128 + x - y) & 0xFF);
            target.bitmap->row(y)[x] = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
}

class LabelWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setScreenSize({240, 320});
        font.setPixelHeight(14);
        label.font = &font;
        label.setText(u"Found it!");
        label.state.x = 10;
        label.state.y = 10;
        label.state.width = 100;
        label.state.height = 20;
        label.state.red = 255;
        label.state.green = 255;
        label.state.blue = 255;
        label.state.outlineWidth = 2;
        label.state.outlineRed = 0;
        label.state.outlineGreen = 0;
        label.state.outlineBlue = 128;
        label.releaseAfterDraw = false;
    }
    void TearDown() override { platform::setScreenSize({}); }

    // The cache pixel under the centre of a destination pixel of the box.
    platform::Pixel cacheUnder(int dx, int dy, int dw, int dh, int sw, int sh) const {
        const platform::Bitmap& cache = *label.cache.bitmap();
        // Maps the centre of destination pixel dx to the cache as (2dx + 1) x sw / (2dw). At scale
        // 2 (dw 200, sw 100), dx = 5 gives 11 x 100 / 400 = 2, the same as 5 / 2. At scale 1 it
        // gives 1100 / 200 = 5, dx itself.
        return cache.pixel((2 * dx + 1) * sw / (2 * dw), (2 * dy + 1) * sh / (2 * dh));
    }

    Font font;
    LabelWidget label;
    // This is larger than every target, so the update never clips a draw.
    const Rect everything{0, 0, 1000, 1000};
};

// Every pixel outside the label's own pixels is what it was; every one of
// the label's pixels is what expected holds there.
void expectOnlyLabelPixelsChanged(const platform::Bitmap& before, const platform::Bitmap& after,
                                  const platform::Bitmap& expected, const Rect& box,
                                  const std::function<bool(int, int)>& isLabelPixel,
                                  int minimumLabelPixels = 51) {
    // minimumLabelPixels keeps a test from passing on a label that drew nothing.
    int labelPixels = 0;
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            const bool inBox =
                x >= box.x && y >= box.y && x < box.x + box.width && y < box.y + box.height;
            // isLabelPixel is given coordinates relative to box, not to the target.
            if (inBox && isLabelPixel(x - box.x, y - box.y)) {
                ++labelPixels;
                ASSERT_EQ(after.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
            } else {
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GE(labelPixels, minimumLabelPixels);
}

TEST_F(LabelWidgetTest, DirectPathInsetsTheTextAndDisplacesTheOutline) {
    TargetBitmap target(240, 60);
    target.fill(0xFF808080u);
    ASSERT_EQ(label.draw(target.context, everything), 0);
    EXPECT_TRUE(label.cache.empty());  // the direct path never renders a cache

    int minTextX = INT_MAX, minTextY = INT_MAX, minOutlineX = INT_MAX, minOutlineY = INT_MAX;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 240; ++x) {
            const platform::Pixel pixel = target.at(x, y);
            const bool inBox = x >= 10 && y >= 10 && x < 110 && y < 30;
            if (!inBox) {
                ASSERT_EQ(pixel, 0xFF808080u) << x << "," << y;
            } else if (pixel == 0xFFFFFFFFu) {
                minTextX = std::min(minTextX, x);
                minTextY = std::min(minTextY, y);
            } else if (pixel == 0xFF000080u) {
                minOutlineX = std::min(minOutlineX, x);
                minOutlineY = std::min(minOutlineY, y);
            }
        }
    }
    ASSERT_NE(minTextX, INT_MAX);
    // The text starts at least the outline width of 2 inside the box at 10,10, so not before 12.
    EXPECT_GE(minTextX, 12);
    EXPECT_GE(minTextY, 12);
    // Outline pixels reach exactly 2 pixels above and left of the text, since the outline is the
    // glyph shape shifted by its width.
    EXPECT_EQ(minOutlineX, minTextX - 2);
    EXPECT_EQ(minOutlineY, minTextY - 2);
}

TEST_F(LabelWidgetTest, ScaledLabelIsStretchedFromItsCacheLeavingTheKeyOut) {
    TargetBitmap target(240, 60);
    paintBackground(target);
    TargetBitmap before(240, 60);
    std::copy(target.bitmap->pixels().begin(), target.bitmap->pixels().end(),
              before.bitmap->pixels().begin());
    label.state.scaleX = 2.0;
    label.state.scaleY = 2.0;
    ASSERT_EQ(label.draw(target.context, everything), 0);
    ASSERT_NE(label.cache.bitmap(), nullptr);
    // The cache holds the box at its unscaled 100-pixel width; the stretch happens only on the way
    // to the target.
    EXPECT_EQ(label.cache.width(), 100);

    // Nearest stretch at exactly twice the size: each cache pixel becomes 2 x 2.
    TargetBitmap expected(240, 60);
    // The destination is 200 x 40 at 10,10, so target pixel 10 + x takes cache pixel x / 2.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 200; ++x) {
            expected.bitmap->row(10 + y)[10 + x] = label.cache.bitmap()->pixel(x / 2, y / 2);
        }
    }
    expectOnlyLabelPixelsChanged(
        *before.bitmap, *target.bitmap, *expected.bitmap, {10, 10, 200, 40},
        [&](int dx, int dy) { return label.cache.bitmap()->pixel(dx / 2, dy / 2) != kMagenta; });
}

TEST_F(LabelWidgetTest, TranslucentLabelBlendsOnlyItsOwnPixels) {
    struct Case {
        double scale;
        int width;
        int height;
    };
    for (const Case c : {Case{2.0, 200, 40}, Case{1.0, 100, 20}}) {
        LabelWidget& l = label;
        // The cache is released first so each case renders it again, because a kept cache is
        // reused as it stands.
        l.cache.release();
        l.state.scaleX = c.scale;
        l.state.scaleY = c.scale;
        // 40 percent is 40 x 255 / 100 = 102 of 255, the level used for the expected picture
        // below.
        l.state.opacity = 40;
        TargetBitmap target(240, 60);
        paintBackground(target);
        TargetBitmap before(240, 60);
        std::copy(target.bitmap->pixels().begin(), target.bitmap->pixels().end(),
                  before.bitmap->pixels().begin());
        ASSERT_EQ(l.draw(target.context, everything), 0);
        ASSERT_NE(l.cache.bitmap(), nullptr);

        // What blending the whole cache at 40 percent (102 of 255) gives.
        TargetBitmap expected(240, 60);
        paintBackground(expected);
        // This blends the whole cache, key pixels included. Only label pixels are compared, so the
        // key's blended colour never counts.
        platform::alphaBlend(*expected.device, 10, 10, c.width, c.height,
                             *l.cache.context().handle(), 0, 0, 100, 20,
                             platform::BlendFunction{102, false});
        expectOnlyLabelPixelsChanged(*before.bitmap, *target.bitmap, *expected.bitmap,
                                     {10, 10, c.width, c.height}, [&](int dx, int dy) {
                                         return cacheUnder(dx, dy, c.width, c.height, 100, 20) !=
                                                kMagenta;
                                     });
    }
}

TEST_F(LabelWidgetTest, LabelCrossingTheScreenEdgeShowsThePartOnTheScreen) {
    struct Case {
        const char* edge;
        int x;
        int y;
        Rect visible;  // of the 240 x 320 screen
        int targetWidth;
        int targetHeight;
    };
    // visible is the box clipped to the 240 x 320 screen; at 220,312 only 20 columns and 8 rows
    // remain. Each target is larger than the screen, so anything drawn past the edge would show.
    const Case cases[] = {
        {"right", 200, 10, {200, 10, 40, 20}, 300, 40},
        {"bottom", 10, 310, {10, 310, 100, 10}, 240, 340},
        {"both", 220, 312, {220, 312, 20, 8}, 260, 340},
    };
    // A gradient sends even this unscaled, opaque label through the cache, which is why the cache
    // can be read below.
    label.setGradient(Colour{255, 0, 0, 255}, Colour{0, 0, 255, 255}, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        label.state.x = c.x;
        label.state.y = c.y;
        TargetBitmap target(c.targetWidth, c.targetHeight);
        paintBackground(target);
        TargetBitmap before(c.targetWidth, c.targetHeight);
        std::copy(target.bitmap->pixels().begin(), target.bitmap->pixels().end(),
                  before.bitmap->pixels().begin());
        ASSERT_EQ(label.draw(target.context, everything), 0);
        ASSERT_NE(label.cache.bitmap(), nullptr);
        EXPECT_EQ(label.cache.height(), 20);  // the whole label is rendered, its top part shown

        TargetBitmap expected(c.targetWidth, c.targetHeight);
        for (int y = 0; y < c.visible.height; ++y) {
            for (int x = 0; x < c.visible.width; ++x) {
                expected.bitmap->row(c.visible.y + y)[c.visible.x + x] =
                    label.cache.bitmap()->pixel(x, y);
            }
        }
        expectOnlyLabelPixelsChanged(
            *before.bitmap, *target.bitmap, *expected.bitmap, c.visible,
            [&](int dx, int dy) { return label.cache.bitmap()->pixel(dx, dy) != kMagenta; }, 1);
    }
}

// One picture of the keyed path at work: the outline grown around the glyphs, the gradient
// inside them only, stretched twice and keyed over a photograph-like background.
TEST_F(LabelWidgetTest, OutlinedGradientLabelMatchesItsReferencePicture) {
    font.antialiased = true;
    font.bold = true;
    label.setText(u"Level 12");
    label.setGradient(Colour{255, 240, 0, 255}, Colour{255, 64, 0, 255}, 80);
    label.state.x = 4;
    label.state.y = 4;
    label.state.width = 80;
    label.state.height = 22;
    label.state.scaleX = 2.0;
    label.state.scaleY = 2.0;
    TargetBitmap target(168, 52);
    paintBackground(target);
    ASSERT_EQ(label.draw(target.context, everything), 0);
    // The drawn target must match the stored reference picture of that name.
    platform::testing::expectMatchesGolden(*target.bitmap, "labels/outlined_gradient_label");
}

TEST_F(LabelWidgetTest, LabelStartingBeyondTheScreenDrawsNothing) {
    // 240 and 320 are the first column and row past the screen, so each position starts off it.
    for (const auto& [x, y] : {std::pair{240, 10}, std::pair{10, 320}, std::pair{500, 500}}) {
        // Both the opaque and the translucent path are tried at each position.
        for (int opacity : {100, 40}) {
            label.cache.release();
            label.state.x = x;
            label.state.y = y;
            label.state.scaleX = 2.0;
            label.state.opacity = opacity;
            TargetBitmap target(600, 600);
            target.fill(0xFF123456u);
            EXPECT_EQ(label.draw(target.context, everything), 0);
            for (auto pixel : target.bitmap->pixels()) {
                ASSERT_EQ(pixel, 0xFF123456u) << x << "," << y;
            }
        }
    }
}

TEST_F(LabelWidgetTest, GradientFillsOnlyTheGlyphs) {
    label.state.outlineWidth = 0;
    label.setGradient(Colour{255, 0, 0, 255}, Colour{0, 0, 255, 255}, 100);
    TargetBitmap target(240, 60);
    // prepare renders the cache at 100 x 20 without touching the target.
    ASSERT_EQ(label.prepare(target.context, 100, 20), 0);
    int glyphPixels = 0;
    int keyPixels = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 100; ++x) {
            const platform::Pixel pixel = label.cache.bitmap()->pixel(x, y);
            if (pixel == kMagenta) {
                ++keyPixels;
                continue;
            }
            ++glyphPixels;
            // Red fading into blue from the top row to the bottom one.
            const int red = static_cast<int>((pixel >> 16) & 0xFF);
            EXPECT_EQ((pixel >> 8) & 0xFF, 0u) << x << "," << y;
            // The gradient runs over rows 0 to 19. Row 10, for example, expects 255 - 10 x 255 /
            // 19 = 255 - 134 = 121, within 1.
            EXPECT_NEAR(red, 255 - y * 255 / 19, 1) << x << "," << y;
        }
    }
    EXPECT_GT(glyphPixels, 20);
    // Of the 2000 cache pixels, most stay key around the short text.
    EXPECT_GT(keyPixels, 1000);
}

TEST_F(LabelWidgetTest, CacheKeepsTheOldTextUntilReleased) {
    label.state.scaleX = 2.0;
    label.state.scaleY = 2.0;
    TargetBitmap first(240, 60);
    ASSERT_EQ(label.draw(first.context, everything), 0);

    label.setText(u"Something else");
    TargetBitmap stale(240, 60);
    // With releaseAfterDraw off, the cache from the first draw is stretched again and the new text
    // is never rendered.
    ASSERT_EQ(label.draw(stale.context, everything), 0);
    EXPECT_TRUE(std::equal(first.bitmap->pixels().begin(), first.bitmap->pixels().end(),
                           stale.bitmap->pixels().begin()));

    label.cache.release();
    TargetBitmap fresh(240, 60);
    ASSERT_EQ(label.draw(fresh.context, everything), 0);
    // After the release, draw renders the new text, so the picture differs.
    EXPECT_FALSE(std::equal(first.bitmap->pixels().begin(), first.bitmap->pixels().end(),
                            fresh.bitmap->pixels().begin()));
}

TEST_F(LabelWidgetTest, DrawOutsideTheUpdateOrWithoutFontLeavesTheTarget) {
    TargetBitmap target(240, 60);
    target.fill(0xFF808080u);
    // {120, 40, 10, 10} lies right of and below the box, which ends at 110,30, so draw returns 0
    // and paints nothing.
    EXPECT_EQ(label.draw(target.context, {120, 40, 10, 10}), 0);
    label.font = nullptr;
    // Without a font, draw fails with 1 instead of drawing.
    EXPECT_EQ(label.draw(target.context, everything), 1);
    for (auto pixel : target.bitmap->pixels()) {
        ASSERT_EQ(pixel, 0xFF808080u);
    }
}

TEST_F(LabelWidgetTest, SetTextCopiesAndAcceptsNull) {
    char16_t buffer[] = u"abc";
    EXPECT_EQ(label.setText(buffer), 0);
    // Changing the caller's buffer afterwards does not reach the label, so setText keeps a copy of
    // its own.
    buffer[0] = u'z';
    EXPECT_EQ(std::u16string_view(label.text()), u"abc");
    EXPECT_EQ(label.setText(nullptr), 0);
    // A null text is kept as null, not turned into an empty string.
    EXPECT_EQ(label.text(), nullptr);
}

}  // namespace
}  // namespace gfx
