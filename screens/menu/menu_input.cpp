/*
 * Handles keys and the stylus on the menu. Down and up move the selection round the list, and the
 * action key or a tap sets pressed. The matching key-up or stylus-up then carries the entry out
 * through activateSelection. Each change repaints the highlight's old and new rows at once.
 */
#include "platform/window/window_system.h"
#include "screens/menu/menu_layout.h"
#include "screens/menu/menu_screen.h"
#include "screens/screen_rects.h"

namespace screens {

void MenuScreen::markHighlight() {
    invalidateRect(highlightRect, window);
}

void MenuScreen::placeHighlight() {
    highlightRect = menuHighlightRect(listRect, lineHeight, selection);
}

int MenuScreen::onKeyDown(std::uint32_t key) {
    // Nothing is chosen during the title, and one entry at a time.
    if (titleAnimation.running() || pressed) {
        return 0;
    }
    const int count = static_cast<int>(items.size());
    // The old row is marked before the selection moves and the new row after, so both get
    // repainted.
    markHighlight();
    if (key == platform::key::kDown && count > 0) {
        // Wraps round: with 5 entries, down from 4 gives 0 and up from 0 gives 4.
        selection = (selection + 1) % count;
    } else if (key == platform::key::kUp && count > 0) {
        selection = selection == 0 ? count - 1 : selection - 1;
    } else if (key == platform::key::kAction) {
        // The action only marks the entry as pressed; it is carried out on key-up.
        pressed = true;
    }
    placeHighlight();
    markHighlight();
    platform::updateWindow(window);
    return 0;
}

int MenuScreen::onKeyUp(std::uint32_t key) {
    if (key != platform::key::kAction || !pressed) {
        return 0;
    }
    pressed = false;
    markHighlight();
    platform::updateWindow(window);
    activateSelection();
    return 0;
}

int MenuScreen::onStylusDown(std::uint32_t, int x, int y) {
    if (titleAnimation.running() || pressed || !rectContains(listRect, x, y)) {
        return 0;
    }
    markHighlight();
    // A list of zero height keeps the old selection rather than dividing by zero.
    if (listRect.height != 0) {
        // The row is found by proportion: 5 entries, a list 100 pixels high and a tap 45 pixels
        // below its top give 5 × 45 / 100 = 2.
        selection = static_cast<int>(static_cast<unsigned>(items.size()) *
                                     static_cast<unsigned>(y - listRect.y) /
                                     static_cast<unsigned>(listRect.height));
    }
    pressed = true;
    placeHighlight();
    markHighlight();
    platform::updateWindow(window);
    return 0;
}

// Wherever the stylus is lifted, the entry it pressed is carried out.
int MenuScreen::onStylusUp(std::uint32_t, int, int) {
    if (!pressed) {
        return 0;
    }
    pressed = false;
    markHighlight();
    platform::updateWindow(window);
    activateSelection();
    return 0;
}

}  // namespace screens
