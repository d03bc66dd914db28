/*
 * Maps a property id to the matching field of a widget state, split by value type so that callers
 * write through a pointer of the right type. A null result means the id belongs to the other type
 * or to neither.
 */
#include "anim/keyframe.h"

namespace anim {

int* integerProperty(gfx::WidgetState& state, KeyframeProperty property) {
    switch (property) {
        case KeyframeProperty::X:
            return &state.x;
        case KeyframeProperty::Y:
            return &state.y;
        case KeyframeProperty::Red:
            return &state.red;
        case KeyframeProperty::Green:
            return &state.green;
        case KeyframeProperty::Blue:
            return &state.blue;
        case KeyframeProperty::OutlineRed:
            return &state.outlineRed;
        case KeyframeProperty::OutlineGreen:
            return &state.outlineGreen;
        case KeyframeProperty::OutlineBlue:
            return &state.outlineBlue;
        case KeyframeProperty::Opacity:
            return &state.opacity;
        case KeyframeProperty::Width:
            return &state.width;
        case KeyframeProperty::Height:
            return &state.height;
        default:
            // ScaleX, ScaleY and any id outside the enum land here.
            return nullptr;
    }
}

double* scaleProperty(gfx::WidgetState& state, KeyframeProperty property) {
    switch (property) {
        case KeyframeProperty::ScaleX:
            return &state.scaleX;
        case KeyframeProperty::ScaleY:
            return &state.scaleY;
        default:
            // Every integer id lands here.
            return nullptr;
    }
}

}  // namespace anim
