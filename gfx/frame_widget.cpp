#include "gfx/frame_widget.h"

#include "gfx/primitives.h"

namespace gfx {

int FrameWidget::draw(DrawContext& target, const Rect&) {
    if (state.opacity == 0) {
        return 0;
    }
    const Rect drawn{state.x, state.y, static_cast<int>(state.width * state.scaleX),
                     static_cast<int>(state.height * state.scaleY)};
    drawFrame(target, drawn,
              Colour{static_cast<std::uint8_t>(state.red), static_cast<std::uint8_t>(state.green),
                     static_cast<std::uint8_t>(state.blue), 255},
              1);
    return 0;
}

}  // namespace gfx
