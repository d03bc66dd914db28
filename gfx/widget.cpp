#include "gfx/widget.h"

#include "platform/window/window_system.h"

namespace gfx {

Widget::~Widget() {
    cache.release();
}

int Widget::invalidate(platform::WindowHandle window) {
    // Truncated once, after the additions in double, so a widget at x = 3
    // with width 15 at scale 0.5 ends at 10 (10.5), not 3 + 7.
    const platform::EdgeRect edges{state.x, state.y,
                                   static_cast<int>(state.width * state.scaleX + state.x),
                                   static_cast<int>(state.height * state.scaleY + state.y)};
    platform::invalidateRect(window, &edges);
    return 0;
}

int Widget::prepare(const DrawContext&, int, int) {
    return 0;
}

}  // namespace gfx
