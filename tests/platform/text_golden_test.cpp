#include <gtest/gtest.h>

#include "golden_image.h"
#include "platform/text/text_drawing.h"
#include "platform/text/typeface.h"
#include "raster_test_support.h"

namespace platform {
namespace {

// Antialiased and 1-bit glyphs, regular and bold, at the two sizes the game
// uses most (10 points at 96 and 192 dpi), with kerning, an underlined
// prefix character and a character outside the Basic Multilingual Plane.
TEST(TextGolden, SizesWeightsAndSmoothing) {
    testing::Canvas canvas(300, 200, 24, 0xFFFFFFFF);
    canvas.dc().setBackgroundMode(BackgroundMode::Transparent);
    canvas.dc().setTextColour(colourValue(120, 0, 200));
    int y = 0;
    for (const int height : {13, 27}) {
        for (const bool antialiased : {false, true}) {
            for (const int weight : {400, 700}) {
                auto typeface = Typeface::create({height, weight, antialiased, u"Tahoma"});
                ASSERT_NE(typeface, nullptr);
                canvas.dc().selectTypeface(typeface.get());
                EdgeRect box{2, y, 298, 200};
                drawText(canvas.dc(), u"AVATAR &Wave Yo\u00e9 \U0001D11E", box, 0);
                canvas.dc().selectTypeface(nullptr);
                y += typeface->lineHeight();
            }
        }
    }
    testing::expectMatchesGolden(*canvas.bitmap, "text/sizes_weights_smoothing");
}

}  // namespace
}  // namespace platform
