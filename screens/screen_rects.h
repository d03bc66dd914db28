#pragma once

#include "gfx/rect.h"
#include "platform/window/window_handle.h"

namespace screens {

// Marks the rectangle of the window for repainting, without erasing. Follow
// it with platform::updateWindow for the paint at once.
void invalidateRect(const gfx::Rect& rect, platform::WindowHandle window);

// The right and bottom edges lie outside.
bool rectContains(const gfx::Rect& rect, int px, int py);

}  // namespace screens
