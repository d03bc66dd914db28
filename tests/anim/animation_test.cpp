/*
 * Exercises Animation, which keeps one keyframe track per widget pointer and, on each tick, writes
 * the state for the current time into each widget, invalidating it before and after the write. The
 * tests call tick() by hand instead of using a timer. RecordingWidget shows the states written,
 * the state seen at each invalidation and the order of draws. A derived class logs the onStart,
 * onTick and onStop hooks so their order against the start and stop callbacks can be checked.
 * start() needs a window and at least one track.
 */
#include "anim/animation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/shell/debug_log.h"
#include "tests/anim/recording_widget.h"

namespace anim {
namespace {

using testing::RecordingWidget;

// Any handle serves here: start() refuses an animation with no window, and the invalidation test
// checks that this handle is the one passed on.
constexpr platform::WindowHandle kWindow{7};

// Runs ticks until the animation stops (or a safety limit), returning how many ran.
int runToStop(Animation& animation) {
    // The count returned is one tick per time from 0 through the last keyframe. An animation that
    // never stops, such as a repeating one, ends at the cap.
    int ticks = 0;
    while (animation.running() && ticks < 1000) {
        animation.tick();
        ++ticks;
    }
    return ticks;
}

// With keyframes at 0 and 10, tick t writes the state for time t and then advances, so x after
// tick t is 10 + t. The tick at time 10 reaches the last keyframe, stops the animation and leaves
// time() at 11.
TEST(Animation, InterpolatesIntegersRoundedAndStopsAfterElevenTicks) {
    RecordingWidget widget;
    widget.state.x = 10;
    Animation animation;
    animation.window = kWindow;
    animation.addKeyframe(&widget, 0);
    animation.addKeyframe(&widget, 10);
    animation.setKeyframeInt(&widget, 10, KeyframeProperty::X, 20);
    animation.start();

    const int expected[] = {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int t = 0; t <= 10; ++t) {
        ASSERT_TRUE(animation.running()) << "tick " << t;
        animation.tick();
        EXPECT_EQ(widget.state.x, expected[t]) << "tick " << t;
    }
    EXPECT_FALSE(animation.running());
    EXPECT_EQ(animation.time(), 11);
}

// Integers are interpolated as from + (to - from) * t / 10, plus 0.5, then cut toward zero, so
// negative halves also go up: 0 to -5 at tick 5 gives -2.5 + 0.5 = -2. ScaleY is a double and
// moves unrounded from 1.0 to 2.0 in the same run.
TEST(Animation, RoundsHalfUpTruncatesTowardZeroAndLeavesScalesUnrounded) {
    struct Case {
        int from;
        int to;
        int tick;  // of ten
        int expected;
    };
    const Case cases[] = {
        {10, 20, 3, 13},  // 13.0 + 0.5 truncated
        {0, 5, 1, 1},     // 0.5 rounds up
        {0, 5, 3, 2},     // 1.5 + 0.5 = 2.0
        {0, -5, 1, 0},    // -0.5 + 0.5 = 0
        {0, -5, 3, -1},   // -1.5 + 0.5 = -1.0
        {0, -5, 5, -2},   // -2.5 + 0.5 = -2.0
    };
    for (const auto& c : cases) {
        RecordingWidget widget;
        widget.state.opacity = c.from;
        Animation animation;
        animation.window = kWindow;
        animation.addKeyframe(&widget, 0);
        animation.addKeyframe(&widget, 10);
        animation.setKeyframeInt(&widget, 10, KeyframeProperty::Opacity, c.to);
        animation.setKeyframeDouble(&widget, 10, KeyframeProperty::ScaleY, 2.0);
        animation.start();
        // c.tick + 1 ticks, so the last one writes the state for time c.tick.
        for (int t = 0; t <= c.tick; ++t) {
            animation.tick();
        }
        EXPECT_EQ(widget.state.opacity, c.expected) << c.from << " to " << c.to;
        EXPECT_DOUBLE_EQ(widget.state.scaleY, 1.0 + c.tick / 10.0);
    }
}

// The keyframes at 0 and 10 copy the widget's opacity of 100, so it holds through tick 10 and then
// falls linearly over 20 ticks. Tick 20 is halfway (50) and tick 25 three quarters (25).
TEST(Animation, OpacityHoldsThenFadesAndStopsOnTickThirty) {
    RecordingWidget widget;
    Animation animation;
    animation.window = kWindow;
    animation.addKeyframe(&widget, 0);
    animation.addKeyframe(&widget, 10);
    animation.addKeyframe(&widget, 30);
    animation.setKeyframeInt(&widget, 30, KeyframeProperty::Opacity, 0);
    animation.start();

    std::vector<int> opacities;
    while (animation.running()) {
        animation.tick();
        opacities.push_back(widget.state.opacity);
    }
    // 31 values, because the tick for time 30 still writes before the animation stops.
    ASSERT_EQ(opacities.size(), 31u);  // ticks 0 to 30
    for (int t = 0; t <= 10; ++t) {
        EXPECT_EQ(opacities[t], 100) << "tick " << t;
    }
    EXPECT_EQ(opacities[20], 50);
    EXPECT_EQ(opacities[25], 25);
    EXPECT_EQ(opacities[30], 0);
}

TEST(Animation, KeyframesCopyThePreviousKeyframeOrTheWidget) {
    RecordingWidget widget;
    widget.state.x = 3;
    widget.state.outlineWidth = 4;
    Animation animation;
    animation.addKeyframe(&widget, 0);
    animation.setKeyframeInt(&widget, 0, KeyframeProperty::X, 10);
    animation.addKeyframe(&widget, 20);
    animation.setKeyframeInt(&widget, 20, KeyframeProperty::X, 30);
    // Changed after the first two keyframes exist, so only a keyframe copied from the widget from
    // now on can see 99.
    widget.state.x = 99;
    // Between two keyframes: a copy of the earlier one, not the interpolated state.
    animation.addKeyframe(&widget, 10);
    // Before every keyframe: a copy of the widget as it is now.
    animation.addKeyframe(&widget, -5);
    // At an existing time: the keyframe keeps its values.
    animation.addKeyframe(&widget, 20);

    // Four keyframes, not five, because adding at 20 again made no second keyframe. Keyframe 10
    // also carries outlineWidth 4, copied from the widget through keyframe 0.
    const auto& keyframes = animation.tracks().at(&widget)->keyframes();
    ASSERT_EQ(keyframes.size(), 4u);
    EXPECT_EQ(keyframes.at(10).state.x, 10);
    EXPECT_EQ(keyframes.at(-5).state.x, 99);
    EXPECT_EQ(keyframes.at(20).state.x, 30);
    EXPECT_EQ(keyframes.at(10).state.outlineWidth, 4);
}

TEST(Animation, SetKeyframeIgnoresMissingTimesTracksAndForeignIds) {
    RecordingWidget widget;
    RecordingWidget untracked;
    Animation animation;
    animation.addKeyframe(&widget, 0);
    animation.setKeyframeInt(&widget, 5, KeyframeProperty::X, 1);                // no keyframe at 5
    animation.setKeyframeInt(&widget, 0, KeyframeProperty::ScaleX, 7);           // a double id
    animation.setKeyframeDouble(&widget, 0, KeyframeProperty::Width, 7.0);       // an int id
    animation.setKeyframeInt(&widget, 0, static_cast<KeyframeProperty>(13), 7);  // no such id
    animation.setKeyframeInt(&untracked, 0, KeyframeProperty::X, 1);

    const auto& keyframes = animation.tracks().at(&widget)->keyframes();
    ASSERT_EQ(keyframes.size(), 1u);
    const gfx::WidgetState& state = keyframes.at(0).state;
    // Keyframe 0 was copied from a fresh widget, so an ignored call shows up as a field that still
    // holds its default.
    const gfx::WidgetState defaults;
    EXPECT_EQ(state.x, defaults.x);
    EXPECT_EQ(state.width, defaults.width);
    EXPECT_EQ(state.scaleX, defaults.scaleX);
    EXPECT_EQ(animation.tracks().count(&untracked), 0u);
}

TEST(Animation, EveryPropertyIdReachesItsField) {
    RecordingWidget widget;
    Animation animation;
    animation.addKeyframe(&widget, 0);
    // Ids 0 to 10 map in order to the eleven integer fields listed in values below. The value 100
    // + id shows which id reached which field.
    for (int id = 0; id <= 10; ++id) {
        animation.setKeyframeInt(&widget, 0, static_cast<KeyframeProperty>(id), 100 + id);
    }
    animation.setKeyframeDouble(&widget, 0, KeyframeProperty::ScaleX, 2.5);
    animation.setKeyframeDouble(&widget, 0, KeyframeProperty::ScaleY, 3.5);
    const gfx::WidgetState& s = animation.tracks().at(&widget)->keyframes().at(0).state;
    const int values[] = {s.x,       s.y,          s.red,          s.green,
                          s.blue,    s.outlineRed, s.outlineGreen, s.outlineBlue,
                          s.opacity, s.width,      s.height};
    for (int id = 0; id <= 10; ++id) {
        EXPECT_EQ(values[id], 100 + id) << "id " << id;
    }
    // No integer id reaches outlineWidth, and scaleX and scaleY are set only through the double
    // setter.
    EXPECT_EQ(s.outlineWidth, 0);
    EXPECT_EQ(s.scaleX, 2.5);
    EXPECT_EQ(s.scaleY, 3.5);
}

// Each step invalidates with the widget's old state and then with its new one, so two ticks give
// four records. With x going from 0 to 8 over two ticks, tick 1 moves it from 0 to 4.
TEST(Animation, InvalidatesBeforeAndAfterEachStep) {
    RecordingWidget widget;
    widget.state.x = 0;
    Animation animation;
    animation.window = kWindow;
    animation.addKeyframe(&widget, 0);
    animation.addKeyframe(&widget, 2);
    animation.setKeyframeInt(&widget, 2, KeyframeProperty::X, 8);
    animation.start();
    EXPECT_TRUE(widget.invalidatedStates.empty());  // untouched until the first tick

    animation.tick();
    animation.tick();
    ASSERT_EQ(widget.invalidatedStates.size(), 4u);
    EXPECT_EQ(widget.invalidatedStates[2].x, 0);  // old rectangle of tick 1
    EXPECT_EQ(widget.invalidatedStates[3].x, 4);  // new rectangle of tick 1
    for (auto window : widget.invalidatedWindows) {
        EXPECT_EQ(window, kWindow);
    }
}

struct Calls {
    std::vector<std::string> log;
};

// onTick logs time() as read during the step, which shows that the hook sees the step's own time
// before the time advances.
class LoggingAnimation : public Animation {
public:
    explicit LoggingAnimation(Calls& calls) : calls_(calls) {}
    int onStart() override {
        calls_.log.push_back("onStart");
        return 0;
    }
    int onStop() override {
        calls_.log.push_back("onStop");
        return 0;
    }
    int onTick() override {
        calls_.log.push_back("onTick " + std::to_string(time()));
        return 0;
    }

private:
    Calls& calls_;
};

void logStart(void* context) {
    static_cast<Calls*>(context)->log.push_back("startCallback");
}

void logStop(void* context) {
    static_cast<Calls*>(context)->log.push_back("stopCallback");
}

// On both start and stop, the callback runs before the matching hook. A second start while running
// and a stop after stopping add nothing, so each entry appears once.
TEST(Animation, CallbacksAndHooksRunInOrder) {
    Calls calls;
    RecordingWidget widget;
    LoggingAnimation animation(calls);
    animation.window = kWindow;
    animation.addKeyframe(&widget, 0);
    animation.addKeyframe(&widget, 1);
    animation.startCallback = logStart;
    animation.startContext = &calls;
    animation.stopCallback = logStop;
    animation.stopContext = &calls;

    animation.start();
    animation.start();  // already running: nothing
    runToStop(animation);
    animation.stop();  // already stopped: no second stop callback

    const std::vector<std::string> expected = {"startCallback", "onStart",      "onTick 0",
                                               "onTick 1",      "stopCallback", "onStop"};
    EXPECT_EQ(calls.log, expected);
}

// Neither animation starts and neither start callback runs: one has no window, the other no
// tracks.
TEST(Animation, StartNeedsTracksAndWindow) {
    Calls calls;
    RecordingWidget widget;

    Animation withoutWindow;
    withoutWindow.addKeyframe(&widget, 0);
    withoutWindow.startCallback = logStart;
    withoutWindow.startContext = &calls;
    withoutWindow.start();
    EXPECT_FALSE(withoutWindow.running());

    Animation withoutTracks;
    withoutTracks.window = kWindow;
    withoutTracks.startCallback = logStart;
    withoutTracks.startContext = &calls;
    withoutTracks.start();
    EXPECT_FALSE(withoutTracks.running());

    EXPECT_TRUE(calls.log.empty());
}

// clear() on a running animation stops it first, so the stop callback still fires before both
// callbacks are reset to null and the tracks are dropped.
TEST(Animation, ClearStopsDropsTracksAndForgetsCallbacks) {
    Calls calls;
    RecordingWidget widget;
    Animation animation;
    animation.window = kWindow;
    animation.addKeyframe(&widget, 0);
    animation.addKeyframe(&widget, 5);
    animation.startCallback = logStart;
    animation.startContext = &calls;
    animation.stopCallback = logStop;
    animation.stopContext = &calls;
    animation.start();
    animation.clear();

    EXPECT_FALSE(animation.running());
    EXPECT_TRUE(animation.tracks().empty());
    EXPECT_EQ(animation.startCallback, nullptr);
    EXPECT_EQ(animation.stopCallback, nullptr);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"startCallback", "stopCallback"}));
}

// With repeat set, the last keyframe at time 2 shows x = 2 for one tick, and the next tick starts
// again at time 0 instead of stopping.
TEST(Animation, RepeatShowsTheEndStateForOneTickThenStartsOver) {
    RecordingWidget widget;
    Animation animation;
    animation.window = kWindow;
    animation.repeat = true;
    animation.addKeyframe(&widget, 0);
    animation.addKeyframe(&widget, 2);
    animation.setKeyframeInt(&widget, 2, KeyframeProperty::X, 2);
    animation.start();

    std::vector<int> xs;
    for (int i = 0; i < 7; ++i) {
        animation.tick();
        xs.push_back(widget.state.x);
    }
    EXPECT_EQ(xs, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    EXPECT_TRUE(animation.running());
}

// The long track's last keyframe at 4 makes the run five ticks. The short track is done after time
// 1 and is not stepped again. Its five invalidations are two per step for ticks 0 and 1, plus one
// when the animation stops.
TEST(Animation, FinishedTrackLeavesItsWidgetAloneWhileOthersPlay) {
    RecordingWidget shortLived;
    RecordingWidget longLived;
    Animation animation;
    animation.window = kWindow;
    for (auto* widget : {&shortLived, &longLived}) {
        animation.addKeyframe(widget, 0);
    }
    animation.addKeyframe(&shortLived, 1);
    animation.setKeyframeInt(&shortLived, 1, KeyframeProperty::X, 5);
    animation.addKeyframe(&longLived, 4);
    animation.start();

    EXPECT_EQ(runToStop(animation), 5);
    EXPECT_EQ(shortLived.state.x, 5);
    // Only ticks 0 and 1 stepped it; the stop adds one more invalidation.
    EXPECT_EQ(shortLived.invalidatedStates.size(), 5u);
}

// Tracks are drawn in ascending widget address, not in the order they were added, so widgets[0]
// comes first though it was added last. Nothing is drawn before start, or after stop unless
// visibleWhenStopped is set.
TEST(Animation, DrawsInAddressOrderOnlyWhileRunningOrVisibleWhenStopped) {
    std::vector<const gfx::Widget*> drawn;
    RecordingWidget widgets[3];
    for (auto& widget : widgets) {
        widget.drawLog = &drawn;
    }
    Animation animation;
    animation.window = kWindow;
    for (int i = 2; i >= 0; --i) {  // added back to front
        animation.addKeyframe(&widgets[i], 0);
        animation.addKeyframe(&widgets[i], 1);
    }
    gfx::DrawContext target;
    const gfx::Rect update{0, 0, 100, 100};

    animation.draw(target, update);
    EXPECT_TRUE(drawn.empty());

    animation.start();
    animation.draw(target, update);
    EXPECT_EQ(drawn, (std::vector<const gfx::Widget*>{&widgets[0], &widgets[1], &widgets[2]}));

    runToStop(animation);
    drawn.clear();
    animation.draw(target, update);
    EXPECT_TRUE(drawn.empty());
    animation.visibleWhenStopped = true;
    animation.draw(target, update);
    EXPECT_EQ(drawn.size(), 3u);
}

// A track whose widget is null ends the animation on its first tick, although its last keyframe is
// at 10. With debug logging on, this writes "end" to stderr.
TEST(Animation, TrackWithoutTargetFinishesAndSaysEnd) {
    Animation animation;
    animation.window = kWindow;
    animation.addKeyframe(nullptr, 0);
    animation.addKeyframe(nullptr, 10);
    animation.start();
    platform::setDebugLogging(true);
    ::testing::internal::CaptureStderr();
    animation.tick();
    const std::string output = ::testing::internal::GetCapturedStderr();
    // Turned off again so that later tests print no debug lines.
    platform::setDebugLogging(false);
    EXPECT_FALSE(animation.running());
    EXPECT_EQ(output, "end\n");
}

}  // namespace
}  // namespace anim
