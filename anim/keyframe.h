#pragma once

#include "gfx/widget.h"

namespace anim {

// The animatable properties of a widget by number; screens pass these ids,
// so the numbers are fixed. The outline width is deliberately absent: it is
// neither set through keyframes nor interpolated.
enum class KeyframeProperty : int {
    X = 0,
    Y = 1,
    Red = 2,
    Green = 3,
    Blue = 4,
    OutlineRed = 5,
    OutlineGreen = 6,
    OutlineBlue = 7,
    Opacity = 8,
    Width = 9,
    Height = 10,
    ScaleX = 11,
    ScaleY = 12,
};

// A complete copy of a widget's state at one point of a timeline.
struct Keyframe {
    gfx::WidgetState state;
};

// The integer property with that id, or null for the scales and unknown ids.
int* integerProperty(gfx::WidgetState& state, KeyframeProperty property);
// The scale with that id, or null for every other id.
double* scaleProperty(gfx::WidgetState& state, KeyframeProperty property);

}  // namespace anim
