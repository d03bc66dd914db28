#pragma once

#include "gfx/widget.h"

namespace gfx {

// A one-pixel outline of its scaled rectangle in the widget's colour.
// Opacity 0 hides it; any other opacity draws it fully opaque, which is all
// the blinking marks need.
class FrameWidget : public Widget {
public:
    int draw(DrawContext& target, const Rect& update) override;
};

}  // namespace gfx
