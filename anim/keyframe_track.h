#pragma once

#include <map>

#include "anim/keyframe.h"
#include "gfx/widget.h"
#include "platform/window/window_handle.h"

namespace anim {

// The timeline of one widget: keyframes by tick, at most one per tick.
class KeyframeTrack {
public:
    explicit KeyframeTrack(gfx::Widget* target) : target_(target) {}
    KeyframeTrack(const KeyframeTrack&) = delete;
    KeyframeTrack& operator=(const KeyframeTrack&) = delete;
    virtual ~KeyframeTrack() = default;

    // Stores a keyframe at time that copies the latest keyframe not after it,
    // or the target's current state when there is none, so properties that
    // are not overridden later carry over from the previous keyframe.
    void addKeyframe(int time);
    // The keyframe at exactly that time, or null.
    Keyframe* keyframeAt(int time);

    // Back to the first keyframe.
    void rewind();
    // Writes the state interpolated at time into the target, invalidating
    // its rectangle before and after. True while a keyframe follows the
    // segment being played, false once the track has finished.
    bool step(int time, platform::WindowHandle window);

    gfx::Widget* target() const { return target_; }
    const std::map<int, Keyframe>& keyframes() const { return keyframes_; }

private:
    std::map<int, Keyframe> keyframes_;
    std::map<int, Keyframe>::iterator current_ = keyframes_.end();
    gfx::Widget* target_;  // not owned
};

}  // namespace anim
