/*
 * Frames a difference on both pictures with red outer and yellow inner lines and blinks them
 * through onTick while the base class steps the two-keyframe tracks. On stop the outer frames turn
 * green and everything stays shown. setRects and build must run before start, because each
 * keyframe copies the frame's state at the moment it is added.
 */
#include "anim/found_mark.h"

namespace anim {

namespace {

constexpr int kLastTick = 32;

void setColour(gfx::FrameWidget& frame, int red, int green, int blue) {
    frame.state.red = red;
    frame.state.green = green;
    frame.state.blue = blue;
}

void place(gfx::FrameWidget& frame, const gfx::Rect& rect) {
    frame.state.x = rect.x;
    frame.state.y = rect.y;
    frame.state.width = rect.width;
    frame.state.height = rect.height;
}

}  // namespace

FoundMark::~FoundMark() {
    clear();
}

int FoundMark::setRects(const gfx::Rect& a, const gfx::Rect& b) {
    place(outerFrames[0], a);
    place(outerFrames[1], b);
    // A one-pixel inset on every side, e.g. {10, 20, 30, 40} gives {11, 21, 28, 38}.
    place(innerFrames[0], {a.x + 1, a.y + 1, a.width - 2, a.height - 2});
    place(innerFrames[1], {b.x + 1, b.y + 1, b.width - 2, b.height - 2});
    return 0;
}

int FoundMark::build() {
    for (auto& frame : outerFrames) {
        setColour(frame, 255, 0, 0);
    }
    for (auto& frame : innerFrames) {
        setColour(frame, 255, 255, 0);
    }
    // The keyframes only give the blinking its length: they are copies of
    // the frames as they are, and onTick does the blinking.
    for (int time : {0, kLastTick}) {
        addKeyframe(&outerFrames[0], time);
        addKeyframe(&outerFrames[1], time);
        addKeyframe(&innerFrames[0], time);
        addKeyframe(&innerFrames[1], time);
    }
    return 0;
}

int FoundMark::onTick() {
    // The tracks write the keyframes' opacity back on every tick before onTick runs, so only ticks
    // 2, 3, 6, 7 and so on end up hidden.
    if (time() % 4 >= 2) {
        for (auto* frames : {outerFrames, innerFrames}) {
            frames[0].state.opacity = 0;
            frames[1].state.opacity = 0;
        }
    }
    return 0;
}

int FoundMark::onStop() {
    // Keeps the frames drawn after the animation has ended.
    visibleWhenStopped = true;
    for (auto& frame : outerFrames) {
        setColour(frame, 0, 255, 0);
    }
    for (auto* frames : {outerFrames, innerFrames}) {
        frames[0].state.opacity = 100;
        frames[1].state.opacity = 100;
    }
    return 0;
}

}  // namespace anim
