/*
 * Drives a set of keyframe tracks, one per widget, from the ticks of a shared timer. start rewinds
 * every track and acquires the timer, each tick steps all tracks at the current time and then
 * advances it, and stop releases the timer and repaints the targets. The hooks build, onStart,
 * onStop and onTick do nothing here and return 0, so a subclass overrides only what it needs. The
 * running flag guards start and stop, so each acquire is paired with one release.
 */
#include "anim/animation.h"

namespace anim {

Animation::~Animation() {
    clear();
    window = platform::WindowHandle{};
    timer = nullptr;
}

int Animation::build() {
    return 0;
}

int Animation::onStart() {
    return 0;
}

int Animation::onStop() {
    return 0;
}

int Animation::onTick() {
    return 0;
}

int Animation::setPeriod(int milliseconds) {
    period_ = milliseconds;
    return 0;
}

KeyframeTrack* Animation::trackOf(gfx::Widget* target) {
    auto found = tracks_.find(target);
    return found == tracks_.end() ? nullptr : found->second.get();
}

int Animation::addKeyframe(gfx::Widget* target, int time) {
    // operator[] inserts an empty pointer for a new widget, which the next lines fill, so a later
    // call for the same widget reuses its track.
    auto& track = tracks_[target];
    if (!track) {
        track = std::make_unique<KeyframeTrack>(target);
    }
    track->addKeyframe(time);
    return 0;
}

void Animation::setKeyframeInt(gfx::Widget* target, int time, KeyframeProperty property,
                               int value) {
    KeyframeTrack* track = trackOf(target);
    Keyframe* keyframe = track ? track->keyframeAt(time) : nullptr;
    int* field = keyframe ? integerProperty(keyframe->state, property) : nullptr;
    if (field != nullptr) {
        *field = value;
    }
}

void Animation::setKeyframeDouble(gfx::Widget* target, int time, KeyframeProperty property,
                                  double value) {
    KeyframeTrack* track = trackOf(target);
    Keyframe* keyframe = track ? track->keyframeAt(time) : nullptr;
    double* field = keyframe ? scaleProperty(keyframe->state, property) : nullptr;
    if (field != nullptr) {
        *field = value;
    }
}

void Animation::start() {
    // Starting twice would acquire the timer twice; without tracks or a window there is nothing to
    // play or invalidate.
    if (tracks_.empty() || !window || running_) {
        return;
    }
    time_ = 0;
    running_ = true;
    if (timer != nullptr) {
        timer->acquire(window, period_);
    }
    for (auto& [widget, track] : tracks_) {
        track->rewind();
    }
    if (startCallback != nullptr) {
        startCallback(startContext);
    }
    onStart();
}

void Animation::stop() {
    if (!running_) {
        return;
    }
    running_ = false;
    if (timer != nullptr) {
        timer->release();
    }
    for (auto& [widget, track] : tracks_) {
        if (track->target() != nullptr) {
            // Repaints each target in the state its last step left.
            track->target()->invalidate(window);
        }
    }
    if (stopCallback != nullptr) {
        stopCallback(stopContext);
    }
    onStop();
}

void Animation::tick() {
    if (!running_) {
        return;
    }
    bool moreToPlay = false;
    for (auto& [widget, track] : tracks_) {
        // The step is evaluated first so that || can never short-circuit past a track once another
        // has reported more to play.
        moreToPlay = track->step(time_, window) || moreToPlay;
    }
    onTick();
    // Ticks count from 0, so a track whose last keyframe is at 32 is stepped on 33 ticks.
    ++time_;
    if (!moreToPlay) {
        stop();
        // stop has cleared the running flag, so this start passes its guard and begins again at
        // time 0.
        if (repeat) {
            start();
        }
    }
}

int Animation::draw(gfx::DrawContext& target, const gfx::Rect& update) {
    if (!running_ && !visibleWhenStopped) {
        return 0;
    }
    for (auto& [widget, track] : tracks_) {
        if (widget != nullptr) {
            widget->draw(target, update);
        }
    }
    return 0;
}

void Animation::clear() {
    stop();
    tracks_.clear();
    startCallback = nullptr;
    stopCallback = nullptr;
}

}  // namespace anim
