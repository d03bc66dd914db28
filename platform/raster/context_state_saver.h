#pragma once

#include "platform/raster/device_context.h"

namespace platform {

// Remembers the whole drawing state of a context (colours, background
// mode, pen, brush, typeface, stretch mode, current position) and puts it
// back when it goes out of scope, so a primitive cannot forget to restore
// what it changed, on any path.
class ContextStateSaver {
public:
    explicit ContextStateSaver(DeviceContext& context)
        : context_(context),
          textColour_(context.textColour()),
          backgroundColour_(context.backgroundColour()),
          backgroundMode_(context.backgroundMode()),
          stretchMode_(context.stretchMode()),
          pen_(context.pen()),
          brush_(context.brush()),
          typeface_(context.typeface()),
          positionX_(context.positionX()),
          positionY_(context.positionY()) {}
    ContextStateSaver(const ContextStateSaver&) = delete;
    ContextStateSaver& operator=(const ContextStateSaver&) = delete;
    ~ContextStateSaver() {
        context_.setTextColour(textColour_);
        context_.setBackgroundColour(backgroundColour_);
        context_.setBackgroundMode(backgroundMode_);
        context_.setStretchMode(stretchMode_);
        context_.selectPen(pen_);
        context_.selectBrush(brush_);
        context_.selectTypeface(typeface_);
        context_.moveTo(positionX_, positionY_);
    }

private:
    DeviceContext& context_;
    ColourValue textColour_;
    ColourValue backgroundColour_;
    BackgroundMode backgroundMode_;
    StretchMode stretchMode_;
    Pen pen_;
    Brush brush_;
    Typeface* typeface_;
    int positionX_;
    int positionY_;
};

}  // namespace platform
