#include <algorithm>

#include "gfx/primitives.h"
#include "platform/resources/module.h"
#include "platform/shell/language.h"
#include "screens/about/about_screen.h"
#include "screens/about/about_settings.h"

namespace screens {

namespace {

constexpr int kHeadingText = 111;
constexpr int kLogoBitmap = 120;
constexpr int kTextPoints = 9;

// The logo keeps its size up to a shorter side of 719 pixels, as on the
// handheld; larger windows draw it at a whole multiple, in proportion with
// the text, which grows with the shorter side.
int logoScale(int width, int height) {
    const int shorter = std::min(width, height);
    return shorter > 719 ? shorter / 240 : 1;
}

// Half the space beside a box of that width, never left of the window's edge.
int centred(int space, int boxWidth) {
    return std::max(0, (space - boxWidth) / 2);
}

}  // namespace

int AboutScreen::onSize(int w, int h) {
    width = w;
    height = h;
    backBuffer.release();

    gfx::DrawContext measuring(platform::getWindowContext(window), window);
    textFont.setPointSize(kTextPoints);
    textFont.bold = true;
    textFont.antialiased = true;

    gfx::Rect heading{0, 0, width - 8, 0};
    gfx::measureText(measuring, platform::text(kHeadingText), heading, textFont,
                     gfx::TextFlags::kCentre | gfx::TextFlags::kWordWrap, 0);
    const std::u16string address(about_settings::kMakerWebAddress);
    gfx::Rect addressBox{0, 0, width - 8, 0};
    gfx::measureText(measuring, address.c_str(), addressBox, textFont, gfx::TextFlags::kCentre, 0);

    logo.module = &platform::programModule();
    logo.resourceId = kLogoBitmap;
    logo.prepare(measuring, 0, 0);
    logo.state.scaleX = logo.state.scaleY = logoScale(width, height);
    const int logoWidth = static_cast<int>(logo.state.width * logo.state.scaleX);
    const int logoHeight = static_cast<int>(logo.state.height * logo.state.scaleY);

    logo.state.x = (width - logoWidth) / 2;
    logo.state.y = 4;
    // A box wider than the window starts at its left edge rather than far
    // off to the right, where an unsigned halving of a negative space would put it.
    headingRect = {centred(width, heading.width + 2), logoHeight + 8, heading.width + 2,
                   heading.height + 2};
    addressRect = {centred(width, addressBox.width), logoHeight + 8 + heading.height + 2,
                   addressBox.width, addressBox.height};
    buildPage();
    return 0;
}

}  // namespace screens
