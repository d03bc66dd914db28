#pragma once

#include <span>

#include "gfx/draw_context.h"
#include "gfx/font.h"
#include "gfx/rect.h"

namespace gfx {

// A vertical list of entries on a panel: rows of equal height, one entry
// highlighted (darker while pressed), and a small square before the entry
// that equals marker, the current choice. A selected index outside the
// list highlights nothing; marker may be null.
void drawMenuList(DrawContext& target, const Rect& update, const Rect& list, Font& font,
                  std::span<const char16_t* const> items, int selected, bool pressed,
                  const char16_t* marker);

}  // namespace gfx
