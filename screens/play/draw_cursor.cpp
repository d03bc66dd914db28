#include "gfx/colour.h"
#include "gfx/primitives.h"
#include "platform/shell/device.h"
#include "screens/play/game_screen.h"

namespace screens {

// The aiming cursor of keys-only devices and of gamepad play: a white square
// with a dot inside the middle of each side and one in the centre. On wide
// copies lines and dots grow with the cursor; they stay inside it, which is
// all that moving it repaints.
void GameScreen::drawCursor(gfx::DrawContext& target, const gfx::Rect&) {
    if (!platform::aimsWithCursor()) {
        return;
    }
    const gfx::Colour white = gfx::Palette[0];
    const int k = cursorScale();
    const gfx::Rect& c = cursor_;
    const int cx = c.x + c.width / 2;
    const int cy = c.y + c.height / 2;
    const gfx::Rect parts[] = {
        {c.x, c.y, c.width, k},  // the frame
        {c.x, c.y + c.height - k, c.width, k},
        {c.x, c.y, k, c.height},
        {c.x + c.width - k, c.y, k, c.height},
        {cx, c.y + k, k, k},  // the dots
        {cx, c.y + c.height - 2 * k, k, k},
        {c.x + k, cy, k, k},
        {c.x + c.width - 2 * k, cy, k, k},
        {cx, cy, k, k},
    };
    for (const gfx::Rect& part : parts) {
        gfx::fillRect(target, part, white);
    }
}

}  // namespace screens
