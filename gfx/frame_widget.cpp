#include "gfx/frame_widget.h"

#include "gfx/primitives.h"

namespace gfx {

int FrameWidget::draw(DrawContext& target, const Rect& update) {
    if (state.opacity == 0) {
        return 0;
    }
    const Rect drawn{state.x, state.y, static_cast<int>(state.width * state.scaleX),
                     static_cast<int>(state.height * state.scaleY)};
    // A paint repaints its whole area first: a frame outside it has nothing to redo.
    if (!rectsOverlap(drawn, update)) {
        return 0;
    }
    drawFrame(target, drawn,
              Colour{static_cast<std::uint8_t>(state.red), static_cast<std::uint8_t>(state.green),
                     static_cast<std::uint8_t>(state.blue), 255},
              1);
    return 0;
}

}  // namespace gfx
