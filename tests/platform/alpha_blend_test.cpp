/*
 * Tests alphaBlend with a constant opacity and optional per-pixel alpha. The first test checks
 * source-over arithmetic on single pixels against hand-worked values. The others check clipping at
 * the destination's edges, nearest stretching when the rectangles differ in size, and that
 * enormous source extents write nothing taken from outside the source bitmap. Each case builds
 * fresh canvases, so no state carries from one case to the next.
 */
#include "platform/raster/alpha_blend.h"

#include <gtest/gtest.h>

#include "raster_test_support.h"

namespace platform {
namespace {

using testing::Canvas;

struct BlendCase {
    int destinationDepth;
    Pixel destination;
    Pixel source;  // on a 32-bit source bitmap
    int opacity;
    bool perPixelAlpha;
    Pixel expected;
};

// Expected values worked out by hand with
// c = s * o / 255 + d * (255 - alpha(s * o / 255)) / 255, each division the
// exactly rounded (t + (t >> 8)) >> 8 with t = x * a + 128.
TEST(AlphaBlend, SourceOverRoundsTheSameWayForEveryCase) {
    // Second case, red channel: 255·128/255 = 128, plus 32·(255 − 128)/255 ≈ 15.9, rounded to 16,
    // gives 144 = 0x90. Last case: 255·100/255 = 100 = 0x64 in every channel, alpha included.
    const BlendCase cases[] = {
        {24, 0xFF000000, 0xFFFFFFFF, 127, false, 0xFF7F7F7F},
        {24, 0xFF204060, 0xFFFF8000, 128, false, 0xFF906030},
        {24, 0xFF0000FF, 0x80400000, 255, true, 0xFF40007F},
        {24, 0xFF0000FF, 0x80400000, 102, true, 0xFF1A00CC},
        // Without per-pixel alpha the source counts as opaque.
        {24, 0xFF0000FF, 0x80400000, 200, false, 0xFF320037},
        {24, 0xFF336699, 0xFF123456, 255, false, 0xFF123456},
        {24, 0xFF336699, 0x00000000, 255, true, 0xFF336699},
        {24, 0xFF336699, 0xFF123456, 0, false, 0xFF336699},
        // A transparent 32-bit destination takes on the scaled source.
        {32, 0x00000000, 0xFFFFFFFF, 100, false, 0x64646464},
    };
    for (const auto& c : cases) {
        Canvas destination(1, 1, c.destinationDepth, c.destination);
        Canvas source(1, 1, 32, c.source);
        alphaBlend(destination.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 1, 1,
                   {static_cast<std::uint8_t>(c.opacity), c.perPixelAlpha});
        EXPECT_EQ(destination.at(0, 0), c.expected)
            << std::hex << c.destination << " " << c.source << std::dec << " at " << c.opacity;
    }
}

TEST(AlphaBlend, WritesOnlyInsideTheClippedRectangle) {
    Canvas source(4, 4, 32, 0xFFFFFFFF);
    Canvas destination(6, 6, 24, 0xFF000000);
    // The destination rectangle covers x 4..7 and y −2..1, but only x 4..5 and y 0..1 lie inside
    // the 6×6 bitmap; those four pixels turn white.
    alphaBlend(destination.dc(), 4, -2, 4, 4, source.dc(), 0, 0, 4, 4, {255, true});
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const bool inside = x >= 4 && y < 2;
            EXPECT_EQ(destination.at(x, y), inside ? 0xFFFFFFFFu : 0xFF000000u) << x << "," << y;
        }
    }
}

TEST(AlphaBlend, StretchesWhenSizesDiffer) {
    Canvas source(2, 1, 32);
    source.set(0, 0, 0xFFFF0000);
    source.set(1, 0, 0x00000000);
    Canvas destination(4, 2, 24, 0xFF0000FF);
    destination.dc().setStretchMode(StretchMode::Nearest);
    // Two source columns double to four, and one source row doubles to two. The second source
    // pixel is fully transparent with per-pixel alpha on, so the blue underneath stays.
    alphaBlend(destination.dc(), 0, 0, 4, 2, source.dc(), 0, 0, 2, 1, {255, true});
    const Pixel expected[] = {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(destination.at(x, y), expected[x]) << x << "," << y;
        }
    }
}

TEST(AlphaBlend, HugeScaleFallsBackWithoutReadingOutside) {
    Canvas source(3, 1, 32, 0xFFFFFFFF);
    Canvas destination(2, 1, 24, 0xFF000000);
    // A one-pixel destination against a 2,000,000,000-row source extent puts the sample centre
    // about a billion rows down, outside the one-row source.
    alphaBlend(destination.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 3, 2000000000, {255, false});
    // The single destination pixel's centre lies far below the source bitmap.
    EXPECT_EQ(destination.at(0, 0), 0xFF000000u);
    alphaBlend(destination.dc(), 0, 0, 1, 1, source.dc(), 0, 0, 2000000000, 1, {255, false});
    EXPECT_EQ(destination.at(0, 0), 0xFF000000u);
    // Three source columns onto two: pixel 0's centre maps to source x 0.75, inside the white
    // source, so this call does write.
    alphaBlend(destination.dc(), 0, 0, 2, 1, source.dc(), 0, 0, 3, 1, {255, false});
    EXPECT_EQ(destination.at(0, 0), 0xFFFFFFFFu);
}

}  // namespace
}  // namespace platform
