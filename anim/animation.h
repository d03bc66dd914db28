#pragma once

#include <map>
#include <memory>

#include "anim/keyframe.h"
#include "anim/keyframe_track.h"
#include "anim/shared_timer.h"
#include "gfx/draw_context.h"
#include "gfx/rect.h"
#include "gfx/widget.h"
#include "platform/window/window_handle.h"

namespace anim {

// Moves, fades, recolours and scales widgets tick by tick: one keyframe
// track per widget, interpolated linearly on every timer tick.
//
// Owners rebuild an animation with clear, then set window, call build, set
// timer, period, callbacks and flags and add keyframes; then start it, pass
// it the ticks of its timer and let it draw its widgets while painting.
class Animation {
public:
    using Callback = void (*)(void* context);

    Animation() = default;
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    // Clears, then forgets the window and the timer. A subclass that owns
    // widgets must clear in its own destructor, while they still exist.
    virtual ~Animation();

    // Subclasses that carry their own widgets add their keyframes here.
    virtual int build();
    virtual int onStart();
    virtual int onStop();
    // Called on every tick after the tracks were stepped, with time still
    // holding the tick's time.
    virtual int onTick();

    // Only matters for a start that creates the platform timer. Always 0.
    int setPeriod(int milliseconds);
    // Adds a keyframe at time to the track of target (made on first use).
    // Always 0.
    int addKeyframe(gfx::Widget* target, int time);
    // Overwrite one property of the keyframe at exactly time. Nothing happens
    // without a track, without a keyframe at that time, or with an id of the
    // other value type.
    void setKeyframeInt(gfx::Widget* target, int time, KeyframeProperty property, int value);
    void setKeyframeDouble(gfx::Widget* target, int time, KeyframeProperty property, double value);

    void start();
    void stop();
    // One timer message: steps every track, stops after the tick on which all
    // of them finished (and starts again when repeating).
    void tick();
    // Draws the widgets in the order of their addresses, which for members of
    // one object is their declaration order and so their stacking order.
    int draw(gfx::DrawContext& target, const gfx::Rect& update);
    // Stops, drops every track and forgets both callbacks.
    void clear();

    bool running() const { return running_; }
    int time() const { return time_; }
    int period() const { return period_; }
    const std::map<gfx::Widget*, std::unique_ptr<KeyframeTrack>>& tracks() const { return tracks_; }

    platform::WindowHandle window;  // invalidated, and owns the timer
    SharedTimer* timer = nullptr;   // owned by the screen
    Callback startCallback = nullptr;
    void* startContext = nullptr;
    Callback stopCallback = nullptr;
    void* stopContext = nullptr;
    bool visibleWhenStopped = false;
    bool repeat = false;

private:
    KeyframeTrack* trackOf(gfx::Widget* target);

    std::map<gfx::Widget*, std::unique_ptr<KeyframeTrack>> tracks_;
    int period_ = 1000;
    int time_ = 0;
    bool running_ = false;
};

}  // namespace anim
