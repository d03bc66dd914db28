#pragma once

#include "gfx/rect.h"

namespace screens {

// Where the menu's list of itemCount rows goes: 30 pixels from both sides
// (centred and no wider than widthLimit when that is set), centred in the
// space below logoClearance, or lifted to end 6 pixels above the footer line
// when it would not fit there.
gfx::Rect menuListRect(int width, int height, int lineHeight, int itemCount, int logoClearance,
                       int widthLimit);

// The row of entry selection in the list.
gfx::Rect menuHighlightRect(const gfx::Rect& listRect, int lineHeight, int selection);

// The list with its frame and shadow around it: what to repaint when the
// list appears or changes.
gfx::Rect listRepaintRect(const gfx::Rect& listRect);

}  // namespace screens
