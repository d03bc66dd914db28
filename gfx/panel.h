#pragma once

#include "gfx/draw_context.h"
#include "gfx/rect.h"

namespace gfx {

// The pale pink panel with a purple border, soft corners and a shadow on
// its right and bottom sides; the decoration lies outside the panel
// rectangle. Pieces outside the update rectangle are left out.
void drawPanel(DrawContext& target, const Rect& update, const Rect& panel);

}  // namespace gfx
