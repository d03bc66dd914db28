/*
 * Paints the about screen off screen and then copies only the damaged area to the window. The back
 * buffer is filled, and the logo, the heading text, the web address and the frame lines below
 * pageTop are drawn on it. Then the area rectangle is blitted. The back buffer is made on the
 * first paint, at the screen's stored width and height.
 */
#include "gfx/colour.h"
#include "gfx/primitives.h"
#include "platform/raster/blit.h"
#include "platform/shell/language.h"
#include "screens/about/about_screen.h"
#include "screens/about/about_settings.h"

namespace screens {

namespace {

// Id of the heading text, looked up through platform::text.
constexpr int kHeadingText = 111;
constexpr gfx::Colour kAddressColour{0, 0, 255, 255};

}  // namespace

int AboutScreen::onPaint(gfx::DrawContext& context, const gfx::Rect& area) {
    // If the buffer cannot be made, painting stops with 1 and nothing reaches the window.
    if (backBuffer.empty() && backBuffer.create(context, width, height) != 0) {
        return 1;
    }
    gfx::DrawContext& buffer = backBuffer.context();
    gfx::fillRect(buffer, area, gfx::Palette[2]);
    logo.draw(buffer, area);
    gfx::drawOutlinedText(buffer, platform::text(kHeadingText), headingRect, gfx::Palette[0],
                          gfx::Palette[6], 1, textFont,
                          gfx::TextFlags::kCentre | gfx::TextFlags::kWordWrap);
    const std::u16string address(about_settings::kMakerWebAddress);
    gfx::drawText(buffer, address.c_str(), addressRect, kAddressColour, textFont,
                  gfx::TextFlags::kCentre);

    // The frame around the view, which lies one pixel inside it.
    const int line = pageTop() + 12;
    const gfx::Colour frame = gfx::Palette[7];
    // The top line runs 12 pixels below pageTop. The side and bottom lines sit at width - 1 and
    // height - 1 so that they stay inside the buffer.
    gfx::drawLine(buffer, 0, line, width, line, 1, frame);
    gfx::drawLine(buffer, 0, line, 0, height, 1, frame);
    gfx::drawLine(buffer, width - 1, line, width - 1, height, 1, frame);
    gfx::drawLine(buffer, 0, height - 1, width, height - 1, 1, frame);

    // Without a handle on either side the copy is skipped, but the paint still reports 0.
    if (context.handle() != nullptr && buffer.handle() != nullptr) {
        platform::bitBlt(*context.handle(), area.x, area.y, area.width, area.height,
                         *buffer.handle(), area.x, area.y, platform::RasterOperation::Copy);
    }
    return 0;
}

}  // namespace screens
