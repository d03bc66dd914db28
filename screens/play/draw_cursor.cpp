#include "gfx/colour.h"
#include "gfx/primitives.h"
#include "platform/shell/device.h"
#include "screens/play/game_screen.h"

namespace screens {

// The aiming cursor of keys-only devices: a white square with a dot inside
// the middle of each side and one in the centre.
void GameScreen::drawCursor(gfx::DrawContext& target, const gfx::Rect&) {
    if (!platform::isSmartphone()) {
        return;
    }
    const gfx::Colour white = gfx::Palette[0];
    gfx::drawFrame(target, cursor_, white, 1);
    const int cx = cursor_.x + cursor_.width / 2;
    const int cy = cursor_.y + cursor_.height / 2;
    gfx::plotPixel(target, cx, cursor_.y + 1, white);
    gfx::plotPixel(target, cx, cursor_.y + cursor_.height - 2, white);
    gfx::plotPixel(target, cursor_.x + 1, cy, white);
    gfx::plotPixel(target, cursor_.x + cursor_.width - 2, cy, white);
    gfx::plotPixel(target, cx, cy, white);
}

}  // namespace screens
