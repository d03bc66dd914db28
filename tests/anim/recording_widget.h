#pragma once

#include <vector>

#include "gfx/widget.h"

namespace anim::testing {

// A widget that records what the engine asks of it instead of drawing.
class RecordingWidget : public gfx::Widget {
public:
    int draw(gfx::DrawContext&, const gfx::Rect&) override {
        if (drawLog != nullptr) {
            drawLog->push_back(this);
        }
        return 0;
    }
    int invalidate(platform::WindowHandle window) override {
        invalidatedStates.push_back(state);
        invalidatedWindows.push_back(window);
        return 0;
    }

    std::vector<const gfx::Widget*>* drawLog = nullptr;
    std::vector<gfx::WidgetState> invalidatedStates;
    std::vector<platform::WindowHandle> invalidatedWindows;
};

}  // namespace anim::testing
