/*
 * Paints the pause screen over what lies beneath. The whole client is tinted with a
 * half-transparent curtain, and alternate tiles are filled with the same colour at full strength.
 * The pause title and the menu list, with its current selection, are drawn on top.
 */
#include <vector>

#include "gfx/colour.h"
#include "gfx/menu_list.h"
#include "gfx/primitives.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

constexpr gfx::Colour kCurtain{153, 100, 194, 255};
constexpr int kCurtainOpacity = 50;

}  // namespace

// A half-transparent curtain, a checkerboard whose phase flips in the
// lower half of the screen, the pause title and the menu.
void GameScreen::drawPauseOverlay(gfx::DrawContext& target, const gfx::Rect& area) {
    if (game_->phase != game::GamePhase::Paused) {
        return;
    }
    // Tiles are 40 pixels for clients under 400 wide and 80 otherwise. A width of 240 gives 6, so
    // 40; a width of 480 gives 12, so 80.
    const int tile = clientWidth_ / 40 < 10 ? 40 : 80;
    gfx::Rect part;
    if (gfx::intersectRects({0, 0, clientWidth_, clientHeight_}, area, part)) {
        gfx::Colour curtain = kCurtain;
        curtain.alpha = kCurtainOpacity;
        gfx::blendRect(target, part, curtain);
    }
    for (int row = 0; row * tile < clientHeight_; ++row) {
        const int y = row * tile;
        // Rows that start at or below half the height shift the parity by one, so the pattern
        // flips there.
        const int lowerHalf = y >= clientHeight_ / 2 ? 1 : 0;
        for (int column = 0; column * tile < clientWidth_; ++column) {
            if ((column + row + lowerHalf) % 2 == 1 &&
                gfx::intersectRects({column * tile, y, tile, tile}, area, part)) {
                gfx::fillRect(target, part, kCurtain);
            }
        }
    }
    pauseTitle_.draw(target, area);
    // The menu list takes pointers into pauseItems_' strings, built again at each paint.
    std::vector<const char16_t*> items;
    for (const std::u16string& item : pauseItems_) {
        items.push_back(item.c_str());
    }
    gfx::drawMenuList(target, area, pauseBox_, boldFont_, items, pauseSelection_, pauseItemChosen_,
                      nullptr);
}

}  // namespace screens
