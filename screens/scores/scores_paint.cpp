/*
 * Paints the high-score screen into an off-screen buffer and copies the requested area to the
 * window: first the background, then the table's panel, the title and the rows. Each row's entry
 * comes from the game state's scoreAt, and its texts and colours come from scoreRowTexts and
 * scoreRowColours. The three cell rectangles from onSize are moved down one row height at a time.
 */
#include "game/game_state.h"
#include "gfx/panel.h"
#include "gfx/primitives.h"
#include "gfx/text_flags.h"
#include "platform/raster/blit.h"
#include "screens/scores/score_rows.h"
#include "screens/scores/scores_screen.h"

namespace screens {

namespace {

constexpr gfx::Colour kGround{153, 100, 194, 255};

void drawCell(gfx::DrawContext& target, const std::u16string& text, const gfx::Rect& cell,
              const ScoreCellColours& colours, int outline, gfx::Font& font, int flags) {
    // A zero outline, which every row that is not highlighted gets, draws plain text.
    if (outline > 0) {
        gfx::drawOutlinedText(target, text.c_str(), cell, colours.text, colours.outline, outline,
                              font, flags);
    } else {
        gfx::drawText(target, text.c_str(), cell, colours.text, font, flags);
    }
}

}  // namespace

int ScoresScreen::highlightedRow() const {
    const game::GameState* game = game::GameState::existingInstance();
    if (game == nullptr) {
        return -1;
    }
    // Only the shown rows are searched, from the top, so the first matching row wins and an entry
    // of the current game below them gets no highlight.
    for (int row = 0; row < rowCount; ++row) {
        int levels = 0;
        int points = 0;
        bool isCurrent = false;
        // A rank without an entry never matches.
        if (game->scoreAt(row, levels, points, isCurrent) && isCurrent) {
            return row;
        }
    }
    return -1;
}

int ScoresScreen::onPaint(gfx::DrawContext& context, const gfx::Rect& area) {
    // Without a game state nothing is drawn and the window is left as it was.
    if (game::GameState::existingInstance() == nullptr) {
        return 0;
    }
    if (backBuffer.create(context, width, height) != 0) {
        backBuffer.release();
        return 1;
    }
    gfx::DrawContext& target = backBuffer.context();
    gfx::fillRect(target, area, kGround);
    gfx::drawPanel(target, area, listRect);
    title.draw(target, area);
    paintRows(area);
    // Without a device handle the buffer is still drawn but not copied to the window.
    if (context.handle() != nullptr) {
        platform::bitBlt(*context.handle(), area.x, area.y, area.width, area.height,
                         *target.handle(), area.x, area.y, platform::RasterOperation::Copy);
    }
    return 0;
}

void ScoresScreen::paintRows(const gfx::Rect&) {
    if (rowCount <= 0) {
        return;
    }
    const game::GameState& game = *game::GameState::existingInstance();
    // The list height is rowCount whole rows, so this division is exact.
    const int rowHeight = listRect.height / rowCount;
    // The cells start again at the table's top, because the previous paint left them moved below
    // it.
    for (gfx::Rect* cell : {&rankColumn, &levelColumn, &pointsColumn}) {
        cell->y = listRect.y;
        cell->height = rowHeight;
    }
    const int highlighted = highlightedRow();
    gfx::DrawContext& target = backBuffer.context();
    for (int row = 0; row < rowCount; ++row) {
        int levels = 0;
        int points = 0;
        bool isCurrent = false;
        const bool present = game.scoreAt(row, levels, points, isCurrent);
        const ScoreRowTexts texts = scoreRowTexts(row, present, levels, points);
        const bool lit = row == highlighted;
        const ScoreRowColours colours = scoreRowColours(lit);
        const int outline = lit ? highlightOutline : 0;
        drawCell(target, texts.rank, rankColumn, colours.rank, outline, rowFont, 0);
        drawCell(target, texts.level, levelColumn, colours.other, outline, rowFont, 0);
        // Only the points are right-aligned; rank and level are drawn with flags 0.
        drawCell(target, texts.points, pointsColumn, colours.other, outline, rowFont,
                 gfx::TextFlags::kRight);
        for (gfx::Rect* cell : {&rankColumn, &levelColumn, &pointsColumn}) {
            cell->y += rowHeight;
        }
    }
}

}  // namespace screens
