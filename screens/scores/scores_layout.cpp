/*
 * Works out the high-score screen's geometry on each resize. onSize sets the fonts and measures
 * one row and the title. scoresTableLayout then shares out the height among the title, the rows
 * and the gaps. scoresColumns places the three cells from the widths of the widest texts. The
 * results go into the screen's members, which painting reads later, and the back buffer and the
 * title's cached rendering are dropped so both are made again at the new size.
 */
#include "screens/scores/scores_layout.h"

#include <algorithm>
#include <string>

#include "gfx/colour.h"
#include "gfx/primitives.h"
#include "platform/shell/language.h"
#include "platform/window/window_system.h"
#include "screens/large_window.h"
#include "screens/scores/score_rows.h"
#include "screens/scores/scores_screen.h"

namespace screens {

namespace {

constexpr int kSideMargin = 30;
// Each of the three gaps must hold the table's frame, which the panel draws
// outside its rectangle: 11 pixels above, 14 below.
constexpr int kFrameRoom = 3 * 14;
constexpr int kCellInset = 6;
constexpr int kTitlePoints = 22;
constexpr int kRowPoints = 11;
constexpr int kRowPadding = 4;
constexpr int kTitleMargin = 2;
constexpr int kDigitMargin = 1;
constexpr int kTitleOutline = 2;
constexpr int kHighlightOutline = 1;
constexpr int kTitleGradientPercent = 60;
constexpr gfx::Colour kTitleOutlineColour{255, 0, 216, 255};
// The widest texts a cell has to hold.
constexpr char16_t kWidestDigit[] = u"8";
constexpr char16_t kWidestLevel[] = u"888";
constexpr char16_t kWidestPoints[] = u"8888888";

// Returns only the width of the text's measured box in the given font; margin is handed on to
// measureText.
int measuredWidth(gfx::DrawContext& context, const char16_t* text, gfx::Font& font, int margin) {
    gfx::Rect measured;
    gfx::measureText(context, text, measured, font, 0, margin);
    return measured.width;
}

}  // namespace

ScoresTableLayout scoresTableLayout(int width, int height, int titleHeight, int rowHeight) {
    ScoresTableLayout layout;
    // The rank column is one digit wide.
    layout.rowCount =
        rowHeight > 0 ? std::clamp((height - titleHeight - kFrameRoom) / rowHeight, 0, kShownRows)
                      : 0;
    // The list is a whole number of rows, so painting can divide it by rowCount to get the row
    // height back; e.g. height 320, title 30 and rows 18 give (320 − 30 − 42) / 18 = 13, clamped
    // to 9, so the list is 162 high and the gap is (320 − 162 − 30) / 3 = 42. A row height of 0
    // gives no rows.
    const int listHeight = rowHeight * layout.rowCount;
    // A window lower than the title leaves no gaps rather than huge ones.
    layout.gap = std::max(0, height - listHeight - titleHeight) / 3;
    // E.g. a window 240 wide gives a table 180 wide, unless a large window's column is narrower.
    int listWidth = width - 2 * kSideMargin;
    if (const auto large = largeWindow(width, height)) {
        listWidth = std::min(listWidth, large->columnWidth);
    }
    // The table starts below the title and two gaps; the title itself sits one gap down, as set in
    // onSize.
    layout.listRect = {(width - listWidth) / 2, titleHeight + 2 * layout.gap, listWidth,
                       listHeight};
    return layout;
}

ScoresColumns scoresColumns(const gfx::Rect& listRect, int digitWidth, int levelWidth,
                            int pointsWidth) {
    // inner is the space left after the three cells and both insets, halved into two equal gaps;
    // e.g. width 180 with cells 8, 40 and 60 gives (180 − 60 − 40 − 8 − 12) / 2 = 30.
    const int inner = (listRect.width - pointsWidth - levelWidth - digitWidth - 2 * kCellInset) / 2;
    ScoresColumns columns;
    // Only x and width are set here; y and height stay 0 until painting fills them in.
    columns.rank = {listRect.x + kCellInset, 0, digitWidth, 0};
    columns.level = {columns.rank.x + digitWidth + inner, 0, levelWidth, 0};
    columns.points = {columns.level.x + levelWidth + inner, 0, pointsWidth, 0};
    return columns;
}

int ScoresScreen::onSize(int newWidth, int newHeight) {
    // A zero width or height keeps the previous layout untouched.
    if (newWidth == 0 || newHeight == 0) {
        return 0;
    }
    // Dropping the back buffer lets the next paint create it at the new size.
    backBuffer.release();
    width = newWidth;
    height = newHeight;
    titleFont.bold = true;
    titleFont.antialiased = true;
    titleFont.setPointSize(kTitlePoints);
    rowFont.setPointSize(kRowPoints);
    rowFont.bold = false;
    rowFont.antialiased = true;

    gfx::DrawContext measuring(platform::getWindowContext(window), window);
    gfx::Rect row;
    gfx::measureText(measuring, u"1", row, rowFont, 0, 0);
    // Every row is the height of one digit in the row font plus 4 pixels of padding.
    const int rowHeight = row.height + kRowPadding;
    const char16_t* titleText = platform::text(kTitleText);
    gfx::Rect titleBox;
    gfx::measureText(measuring, titleText, titleBox, titleFont, 0, kTitleMargin);

    const ScoresTableLayout layout = scoresTableLayout(width, height, titleBox.height, rowHeight);
    rowCount = layout.rowCount;
    listRect = layout.listRect;

    title.setText(titleText);
    // Centres the title horizontally and puts its top one gap below the window's top.
    title.state.x = (width - titleBox.width) / 2;
    title.state.y = layout.gap;
    title.state.width = titleBox.width;
    title.state.height = titleBox.height;
    title.font = &titleFont;
    title.setGradient(gfx::Palette[0], gfx::Palette[1], kTitleGradientPercent);
    title.state.outlineRed = kTitleOutlineColour.red;
    title.state.outlineGreen = kTitleOutlineColour.green;
    title.state.outlineBlue = kTitleOutlineColour.blue;
    // Both outline widths are scaled from the window's size by scaledOutline.
    title.state.outlineWidth = scaledOutline(kTitleOutline, width, height);
    highlightOutline = scaledOutline(kHighlightOutline, width, height);
    title.releaseAfterDraw = false;
    // The title is rendered again for the new size and font.
    title.cache.release();

    // The level column is measured with the language's level word and three 8s, so its width
    // follows the language.
    const std::u16string widestLevel = levelText(kWidestLevel);
    const ScoresColumns columns =
        scoresColumns(listRect, measuredWidth(measuring, kWidestDigit, rowFont, kDigitMargin),
                      measuredWidth(measuring, widestLevel.c_str(), rowFont, 0),
                      measuredWidth(measuring, kWidestPoints, rowFont, 0));
    rankColumn = columns.rank;
    levelColumn = columns.level;
    pointsColumn = columns.points;
    return 0;
}

}  // namespace screens
