/*
 * Holds one widget's keyframes ordered by tick and replays them. rewind points the cursor at the
 * first keyframe, and each step blends the segment from the cursor to the following keyframe into
 * the target, moving the cursor on once that segment's end is reached.
 */
#include "anim/keyframe_track.h"

#include <iterator>

#include "platform/shell/debug_log.h"

namespace anim {

namespace {

int interpolate(int from, int to, double weight) {
    // Adds 0.5 before truncating, so 12.5 becomes 13.
    return static_cast<int>(from * (1.0 - weight) + to * weight + 0.5);
}

double interpolate(double from, double to, double weight) {
    return from * (1.0 - weight) + to * weight;
}

}  // namespace

void KeyframeTrack::addKeyframe(int time) {
    Keyframe keyframe;
    auto after = keyframes_.upper_bound(time);
    if (after != keyframes_.begin()) {
        // For a time that already has a keyframe this copies it onto itself, so a duplicate add
        // changes nothing.
        keyframe = std::prev(after)->second;
    } else if (target_ != nullptr) {
        keyframe.state = target_->state;
    }
    keyframes_[time] = keyframe;
}

Keyframe* KeyframeTrack::keyframeAt(int time) {
    auto found = keyframes_.find(time);
    return found == keyframes_.end() ? nullptr : &found->second;
}

void KeyframeTrack::rewind() {
    current_ = keyframes_.begin();
}

bool KeyframeTrack::step(int time, platform::WindowHandle window) {
    // Before the first rewind, or with no keyframes, the cursor sits at the end.
    if (current_ == keyframes_.end()) {
        return false;
    }
    auto next = std::next(current_);
    if (next == keyframes_.end()) {
        return false;
    }
    if (target_ == nullptr) {
        platform::debugLog("end");
        return false;
    }
    const gfx::WidgetState& a = current_->second.state;
    const gfx::WidgetState& b = next->second.state;
    // Between keyframes at 10 and 30, tick 15 gives a weight of 5 / 20 = 0.25, so an opacity going
    // from 100 to 0 becomes 75.
    const double weight = static_cast<double>(time - current_->first) /
                          static_cast<double>(next->first - current_->first);

    // Once for the old rectangle and once below for the new one, so a widget that moves or shrinks
    // is repainted in both places.
    target_->invalidate(window);
    gfx::WidgetState& state = target_->state;
    state.x = interpolate(a.x, b.x, weight);
    state.y = interpolate(a.y, b.y, weight);
    state.red = interpolate(a.red, b.red, weight);
    state.green = interpolate(a.green, b.green, weight);
    state.blue = interpolate(a.blue, b.blue, weight);
    state.outlineRed = interpolate(a.outlineRed, b.outlineRed, weight);
    state.outlineGreen = interpolate(a.outlineGreen, b.outlineGreen, weight);
    state.outlineBlue = interpolate(a.outlineBlue, b.outlineBlue, weight);
    state.opacity = interpolate(a.opacity, b.opacity, weight);
    state.width = interpolate(a.width, b.width, weight);
    state.height = interpolate(a.height, b.height, weight);
    state.scaleX = interpolate(a.scaleX, b.scaleX, weight);
    state.scaleY = interpolate(a.scaleY, b.scaleY, weight);
    target_->invalidate(window);

    // At tick 30 the weight is 1 and the state equals the later keyframe, which then starts the
    // next segment.
    if (time >= next->first) {
        current_ = next;
    }
    return std::next(current_) != keyframes_.end();
}

}  // namespace anim
