/*
 * Paints a synthetic background into a 240×320 bitmap, draws a panel, two menu lists and four
 * labels over it, and saves the result as a PNG. The labels share one base setup and then differ:
 * one is plain, one is scaled with a gradient, one is translucent and scaled, and one is placed so
 * it runs off the screen. The screen size is set before any drawing and cleared at the end. Only
 * the draw return codes, the save result and the file size are checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "gfx/label_widget.h"
#include "gfx/menu_list.h"
#include "gfx/panel.h"
#include "platform/image/image_codec.h"
#include "platform/window/screen_metrics.h"
#include "tests/gfx/target_bitmap.h"

namespace gfx {
namespace {

using testing::TargetBitmap;

// Renders the panel, two menu lists and a label through each drawing path
// over a photograph-like background into widget-gallery.png in the build
// folder, for a person to look at.
TEST(WidgetGallery, RendersEveryKindIntoAPicture) {
    platform::setScreenSize({240, 320});
    TargetBitmap screen(240, 320);
    for (int y = 0; y < 320; ++y) {
        for (int x = 0; x < 240; ++x) {
            // Channel maxima over the grid: red 60 + 119 + 12 = 191, green 90 + 106 + 8 = 204,
            // blue 140 + 69 = 209, so no channel passes 255 and spills into its neighbour when
            // packed.
            const auto red = static_cast<platform::Pixel>(60 + x / 2 + (x * y) % 13);
            const auto green = static_cast<platform::Pixel>(90 + y / 3 + (x ^ y) % 9);
            const auto blue = static_cast<platform::Pixel>(140 + (x + y) / 8);
            // Packs opaque ARGB, with alpha 0xFF in the top byte and then red, green and blue.
            screen.bitmap->row(y)[x] = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
    const Rect all{0, 0, 240, 320};

    drawPanel(screen.context, all, {24, 20, 192, 30});

    Font menuFont;
    menuFont.setPixelHeight(13);
    menuFont.bold = true;
    const std::vector<const char16_t*> menu = {u"New game", u"Tutorial",
                                               u"A long entry that cannot fit"};
    drawMenuList(screen.context, all, {24, 74, 192, 66}, menuFont, menu, 0, false, u"Tutorial");
    const std::vector<const char16_t*> pause = {u"Continue", u"Quit"};
    drawMenuList(screen.context, all, {24, 166, 192, 40}, menuFont, pause, 1, true, nullptr);

    Font labelFont;
    labelFont.setPixelHeight(14);
    labelFont.bold = true;
    // Every label gets the same font, a 110×20 box, the same text colour and a 1-pixel outline;
    // callers then override single fields.
    auto makeLabel = [&](LabelWidget& label, const char16_t* text, int x, int y) {
        label.font = &labelFont;
        label.setText(text);
        label.state.x = x;
        label.state.y = y;
        label.state.width = 110;
        label.state.height = 20;
        label.state.red = 255;
        label.state.green = 146;
        label.state.blue = 0;
        label.state.outlineWidth = 1;
        label.state.outlineRed = 102;
        label.state.outlineGreen = 0;
        label.state.outlineBlue = 153;
    };

    LabelWidget direct;
    makeLabel(direct, u"Direct", 60, 25);
    LabelWidget keyed;
    makeLabel(keyed, u"Keyed x2", 10, 222);
    keyed.state.scaleX = 2.0;
    keyed.state.scaleY = 2.0;
    keyed.setGradient(Colour{255, 255, 120, 255}, Colour{255, 60, 0, 255}, 100);
    LabelWidget translucent;
    makeLabel(translucent, u"Opacity 40", 10, 275);
    translucent.state.opacity = 40;
    translucent.state.scaleX = 2.0;
    translucent.state.scaleY = 2.0;
    translucent.state.red = 255;
    translucent.state.green = 255;
    translucent.state.blue = 255;
    LabelWidget clipped;
    // The box runs from x 170 to 280 on a 240-wide screen and from y 300 to 320, so drawing must
    // clip at the right and bottom edges.
    makeLabel(clipped, u"Clipped at the edge", 170, 300);

    for (LabelWidget* label : {&direct, &keyed, &translucent, &clipped}) {
        // Each of the four labels must report 0 from draw.
        EXPECT_EQ(label->draw(screen.context, all), 0);
    }

    const std::filesystem::path picture =
        std::filesystem::path(TANDREL_PROGRAM_DIR) / "widget-gallery.png";
    EXPECT_TRUE(platform::savePng(*screen.bitmap, picture));
    // A size above 1000 bytes rules out an empty or near-empty PNG.
    EXPECT_GT(std::filesystem::file_size(picture), 1000u);
    platform::setScreenSize({});
}

}  // namespace
}  // namespace gfx
