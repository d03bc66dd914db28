/*
 * Paints the play screen by drawing every layer into a back buffer the size of the client and then
 * copying only the requested area to the window. Layers are drawn in a fixed order, so later ones
 * cover earlier ones. The two copies come first, then the marks and cursor, then the band, the
 * panels and the pause overlay.
 */
#include "platform/raster/blit.h"
#include "screens/play/game_screen.h"

namespace screens {

// Everything is drawn into the back buffer, and only the area is copied to
// the window.
int GameScreen::onPaint(gfx::DrawContext& context, const gfx::Rect& area) {
    if (game_ == nullptr || !pictures_[0]) {
        return 0;
    }
    // The buffer is made lazily. onSize releases it, so the first paint after a resize builds it
    // at the new client size.
    if (backBuffer_.empty() && backBuffer_.create(context, clientWidth_, clientHeight_) != 0) {
        // The next paint tries again.
        backBuffer_.release();
        return 1;
    }
    gfx::DrawContext& target = backBuffer_.context();
    // The window's context serves only to make a compatible memory context. The copies themselves
    // go into the back buffer.
    drawCopies(context, area);
    for (anim::FoundMark& mark : foundMarks_) {
        mark.draw(target, area);
    }
    for (anim::MissMark& mark : missMarks_) {
        mark.draw(target, area);
    }
    drawCursor(target, area);
    drawMargins(target, area);
    drawStatusBar(target, area);
    drawLevelPanel(target, area);
    drawTutorialText(target, area);
    drawPauseOverlay(target, area);
    // The combo popup is drawn only during play, so a pause or a level-over hides it.
    if (game_->phase == game::GamePhase::Playing) {
        comboAnimation_.draw(target, area);
    }
    if (context.handle() != nullptr && target.handle() != nullptr) {
        platform::bitBlt(*context.handle(), area.x, area.y, area.width, area.height,
                         *target.handle(), area.x, area.y, platform::RasterOperation::Copy);
    }
    return 0;
}

// The parts of the two copies that lie in the area, from the composed
// display-size pictures.
void GameScreen::drawCopies(gfx::DrawContext& paint, const gfx::Rect& area) {
    const auto pictureContext = platform::DeviceContext::createMemory(paint.handle());
    platform::DeviceContext* target = backBuffer_.context().handle();
    if (!pictureContext || target == nullptr) {
        return;
    }
    for (const Copy copy : {Copy::Top, Copy::Bottom}) {
        const auto& picture = pictures_[static_cast<std::size_t>(copy)];
        const gfx::Rect place = copyRect(copy);
        gfx::Rect part;
        if (!picture || !gfx::intersectRects(area, place, part)) {
            continue;
        }
        pictureContext->selectBitmap(picture.get());
        // The source offset turns client coordinates into picture coordinates. For example, with
        // pictureLeft_ 40 and part.x 100, copying starts at column 60 of the picture.
        platform::bitBlt(*target, part.x, part.y, part.width, part.height, *pictureContext,
                         part.x - place.x, part.y - place.y, platform::RasterOperation::Copy);
    }
}

}  // namespace screens
