/*
 * Places the menu list and its highlight. menuListRect centres the rows below the logo's
 * clearance, or lifts them above the footer. menuHighlightRect gives one row of the list, and
 * listRepaintRect widens it by the frame. onSize resets the menu for a new window size, and
 * layoutList recomputes both rectangles from the title geometry and the current items.
 */
#include "screens/menu/menu_layout.h"

#include <algorithm>

#include "gfx/primitives.h"
#include "gfx/text_flags.h"
#include "platform/shell/language.h"
#include "platform/window/window_system.h"
#include "screens/menu/menu_screen.h"
#include "screens/menu/menu_texts.h"
#include "screens/menu/title_geometry.h"

namespace screens {

namespace {

constexpr int kSideMargin = 30;
constexpr int kGapBelowLogo = 4;
constexpr int kGapAboveFooter = 6;
constexpr int kRowPadding = 6;
constexpr int kListDecoration = 20;

}  // namespace

gfx::Rect menuListRect(int width, int height, int lineHeight, int itemCount, int logoClearance,
                       int widthLimit) {
    const int listHeight = lineHeight * itemCount;
    // Example: height 320, clearance 100 and 5 rows of 20 pixels give y = 100 + (320 - 100 - 100 -
    // 4) / 2 + 4 = 162. The list ends at 262, well above the footer.
    int y =
        logoClearance + (height - logoClearance - listHeight - kGapBelowLogo) / 2 + kGapBelowLogo;
    if (y + listHeight + kGapAboveFooter > height) {
        // When lifted, the list ends one line height plus 6 pixels above the bottom, leaving room
        // for the footer line.
        y = height - listHeight - lineHeight - kGapAboveFooter;
    }
    // A 240-pixel window gives a 180-pixel list at x = 30.
    int listWidth = width - 2 * kSideMargin;
    if (widthLimit > 0) {
        listWidth = std::min(listWidth, widthLimit);
    }
    return {(width - listWidth) / 2, y, listWidth, listHeight};
}

gfx::Rect menuHighlightRect(const gfx::Rect& listRect, int lineHeight, int selection) {
    return {listRect.x, listRect.y + lineHeight * selection, listRect.width, lineHeight};
}

gfx::Rect listRepaintRect(const gfx::Rect& listRect) {
    // Adds 20 pixels on each side, so a 180 by 100 list repaints 220 by 140.
    return {listRect.x - kListDecoration, listRect.y - kListDecoration,
            listRect.width + 2 * kListDecoration, listRect.height + 2 * kListDecoration};
}

int MenuScreen::onSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    // The next paint makes both again at the new size, with a new mosaic.
    backBuffer.release();
    background.release();
    listVisible = false;
    // Every resize goes back to the main page with the first entry selected.
    selection = 0;
    packPage = 0;
    buildItems();
    sizeFonts();

    gfx::DrawContext measuring(platform::getWindowContext(window), window);
    gfx::Rect measured;
    gfx::measureText(measuring, platform::text(kNewGameText), measured, itemFont, 0, 0);
    // Row height is the measured height of the first main entry's text plus 6 pixels, so the fonts
    // must be sized before this.
    lineHeight = measured.height + kRowPadding;

    buildTitleAnimation();
    // The list is laid out only after the items, fonts and line height it depends on are ready.
    layoutList();
    titleAnimation.start();
    return 0;
}

void MenuScreen::layoutList() {
    const TitleGeometry title = titleGeometry(width, height, logo.state.width, logo.state.height);
    listRect = menuListRect(width, height, lineHeight, static_cast<int>(items.size()),
                            title.listClearance, title.listWidthLimit);
    highlightRect = menuHighlightRect(listRect, lineHeight, selection);
}

}  // namespace screens
