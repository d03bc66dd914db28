#include "gfx/colour.h"
#include "gfx/primitives.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

void fillClipped(gfx::DrawContext& target, const gfx::Rect& area, const gfx::Rect& rect) {
    gfx::Rect part;
    if (gfx::intersectRects(rect, area, part)) {
        gfx::fillRect(target, part, gfx::Palette[5]);
    }
}

}  // namespace

// Lavender beside the copies when they do not fill the width, and above
// and below them when they do not fill the height.
void GameScreen::drawMargins(gfx::DrawContext& target, const gfx::Rect& area) {
    if (pictureLeft_ != 0) {
        fillClipped(target, area, {0, 0, pictureLeft_, clientHeight_});
        fillClipped(target, area,
                    {pictureLeft_ + shownWidth_, 0, clientWidth_ - pictureLeft_ - shownWidth_,
                     clientHeight_});
    }
    if (pictureTop_ != 0) {
        fillClipped(target, area, {0, 0, clientWidth_, pictureTop_});
        fillClipped(target, area, {0, clientHeight_ - pictureTop_, clientWidth_, pictureTop_});
    }
}

}  // namespace screens
