/*
 * Provides a backend with no display, whose clock is a counter that moves only when told. advance
 * steps the counter through each timer due before its target, handles ready messages at every
 * step, and presents changes at the end. advanceWhileWaiting instead sets a target that the next
 * waitForEvents jumps to. present keeps the changed rectangles, minimise posts a deactivation, and
 * raise counts its calls and posts an activation when minimised.
 */
#include "platform/backend/headless_backend.h"

#include <cstdint>

#include "platform/backend/input_events.h"
#include "platform/backend/wake_sources.h"
#include "platform/shell/clock.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

// Compares tick counts by their wrapped difference, so 0xFFFFFFF0 counts as earlier than 0x10.
bool notLater(std::uint32_t a, std::uint32_t b) {
    return static_cast<std::int32_t>(a - b) <= 0;
}

// Handles everything that is ready now. A quit message is left for the
// program's own loop.
void handleReadyMessages() {
    Message message;
    while (peekMessage(message)) {
        // The quit is posted again with the same code instead of being dispatched, and this loop
        // stops.
        if (message.id == message::kQuit) {
            postQuitMessage(static_cast<int>(message.wParam));
            return;
        }
        translateMessage(message);
        dispatchMessage(message);
    }
}

}  // namespace

void HeadlessBackend::install() {
    // The clock lambda captures this, and the destructor clears the clock source so the lambda
    // does not outlive the backend.
    setClockSource([this] { return now_; });
}

HeadlessBackend::~HeadlessBackend() {
    setClockSource(nullptr);
}

void HeadlessBackend::advance(std::uint32_t milliseconds) {
    const std::uint32_t target = now_ + milliseconds;
    handleReadyMessages();
    std::uint32_t due = 0;
    // The clock moves to each timer due by the target and never goes backwards. For example, with
    // now_ at 100 and advance(50), timers due at 120 and 140 stop the clock at 120, then at 140,
    // and it ends at 150.
    while (window_state::nextTimerDue(due) && notLater(due, target)) {
        if (!notLater(due, now_)) {
            now_ = due;
        }
        handleReadyMessages();
    }
    now_ = target;
    handleReadyMessages();
    window_state::presentChanges();
}

void HeadlessBackend::advanceWhileWaiting(std::uint32_t milliseconds) {
    target_ = now_ + milliseconds;
}

void HeadlessBackend::waitForEvents(std::optional<std::uint32_t> deadline) {
    // Signals and requests from a second copy are looked at without waiting.
    pollWakeSources(0);
    if (target_) {
        // A deadline at or before the target moves the clock only up to the deadline and keeps the
        // target pending. With now_ 0, target 100 and deadline 30, the clock reads 30. Otherwise
        // the clock jumps to the target and the target is used up.
        if (deadline && notLater(*deadline, *target_)) {
            if (!notLater(*deadline, now_)) {
                now_ = *deadline;
            }
            return;
        }
        now_ = *target_;
        target_.reset();
        return;
    }
    // With no target, an idle callback takes the place of the wait. Only when there is neither are
    // the wake sources polled with -1 rather than 0.
    if (idle_) {
        idle_();
        return;
    }
    pollWakeSources(-1);
}

void HeadlessBackend::present(const Bitmap&, std::span<const EdgeRect> changed) {
    ++presentCount_;
    // The pixels are ignored; only the changed rectangles of the latest present are kept.
    lastPresented_.assign(changed.begin(), changed.end());
}

void HeadlessBackend::minimise() {
    // A repeated minimise posts nothing, so only one deactivation is posted per trip to the
    // background.
    if (minimised_) {
        return;
    }
    minimised_ = true;
    // As on the device, going to the background deactivates the program.
    postActivation(false, true);
}

void HeadlessBackend::raise() {
    ++raiseCount_;
    if (minimised_) {
        minimised_ = false;
        postActivation(true, false);
    }
}

}  // namespace platform
