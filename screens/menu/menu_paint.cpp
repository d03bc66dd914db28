/*
 * Paints the menu through a back buffer. Each paint makes sure the buffer exists and tries to
 * build the mosaic background if it is still empty. It then fills the damaged area of the buffer
 * from the background, or with the plain ground, and draws the title animation, the footer and the
 * list over it. Last, it copies that area to the window. Since the background is only built once a
 * game state with an open pack exists, later paints keep retrying until one does.
 */
#include <string>
#include <vector>

#include "game/game_state.h"
#include "gfx/colour.h"
#include "gfx/menu_list.h"
#include "gfx/primitives.h"
#include "gfx/text_flags.h"
#include "platform/raster/blit.h"
#include "screens/large_window.h"
#include "screens/maker.h"
#include "screens/menu/menu_screen.h"
#include "screens/menu/mosaic.h"

namespace screens {

namespace {

constexpr int kFooterOutline = 1;

void copyArea(gfx::DrawContext& destination, const gfx::DrawContext& source,
              const gfx::Rect& area) {
    // Either context may lack a device handle, and then nothing is copied.
    if (destination.handle() != nullptr && source.handle() != nullptr) {
        platform::bitBlt(*destination.handle(), area.x, area.y, area.width, area.height,
                         *source.handle(), area.x, area.y, platform::RasterOperation::Copy);
    }
}

}  // namespace

int MenuScreen::onPaint(gfx::DrawContext& context, const gfx::Rect& area) {
    // A nonzero result means there is no buffer: it is released and the paint reports 1 without
    // drawing anything.
    if (backBuffer.create(context, width, height) != 0) {
        backBuffer.release();
        return 1;
    }
    if (background.empty()) {
        buildBackground(context);
    }
    if (background.empty()) {
        // No pack to cut tiles from (yet): the plain ground.
        gfx::fillRect(backBuffer.context(), area, kMosaicGround);
    } else {
        copyArea(backBuffer.context(), background.context(), area);
    }
    // The layers go from back to front, so the logo covers the background, and the footer and list
    // cover the logo.
    titleAnimation.draw(backBuffer.context(), area);
    paintFooter(area);
    paintList(area);
    // Only the damaged area reaches the window, in one copy, so the half-drawn layers are never
    // seen.
    copyArea(context, backBuffer.context(), area);
    return 0;
}

void MenuScreen::buildBackground(const gfx::DrawContext& reference) {
    const game::GameState* game = game::GameState::existingInstance();
    if (game == nullptr || !game->packModule) {
        return;
    }
    buildMosaic(
        background, reference, width, height,
        {game->packModule.get(), game->levelCount, game->pictureWidth, game->pictureHeight});
}

void MenuScreen::paintFooter(const gfx::Rect& area) {
    // The footer is the screen's bottom line, full width and one lineHeight tall: with height 320
    // and lineHeight 20 it spans y 300 to 320.
    const gfx::Rect footer{0, height - lineHeight, width, lineHeight};
    if (!gfx::rectsOverlap(footer, area)) {
        return;
    }
    const std::u16string text = std::u16string(maker::kWebAddress) + u" \u00A9 " + maker::kYear;
    gfx::drawOutlinedText(backBuffer.context(), text.c_str(), footer, gfx::Palette[0],
                          gfx::Palette[6], scaledOutline(kFooterOutline, width, height), footerFont,
                          gfx::TextFlags::kCentre | gfx::TextFlags::kCentreVertically);
}

void MenuScreen::paintList(const gfx::Rect& area) {
    // The list stays hidden until revealList sets listVisible, and also while there is no game
    // state or no entries.
    if (game::GameState::existingInstance() == nullptr || !listVisible || items.empty()) {
        return;
    }
    // drawMenuList takes raw pointers into items, which stay valid only while items is not
    // changed.
    std::vector<const char16_t*> entries;
    entries.reserve(items.size());
    for (const std::u16string& item : items) {
        entries.push_back(item.c_str());
    }
    // On a pack page the current pack's name is passed as the marker; the main page passes null.
    const char16_t* marker =
        packPage > 0 ? game::GameState::existingInstance()->packName.c_str() : nullptr;
    gfx::drawMenuList(backBuffer.context(), area, listRect, itemFont, entries, selection, pressed,
                      marker);
}

}  // namespace screens
