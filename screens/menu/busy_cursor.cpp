/*
 * Records the start time at construction and projects the remaining time after each step. The
 * destructor restores the normal cursor only if the wait cursor was set.
 */
#include "screens/menu/busy_cursor.h"

#include "platform/window/cursor.h"

namespace screens {

BusyCursor::BusyCursor(int totalSteps, Clock clock)
    : clock_(std::move(clock)), start_(clock_()), totalSteps_(totalSteps) {}

BusyCursor::~BusyCursor() {
    if (shown_) {
        platform::setCursor(platform::SystemCursor::Normal);
    }
}

void BusyCursor::stepDone() {
    ++stepsDone_;
    // Once shown, the cursor stays until destruction, and the last step never shows it.
    if (shown_ || stepsDone_ >= totalSteps_) {
        return;
    }
    const auto elapsed = clock_() - start_;
    // Average time per step times the steps left. Example: with 10 steps and 20 ms after the
    // first, 20 × 9 = 180 ms, which reaches kWorthShowing, so the cursor shows.
    const auto stillToGo = elapsed / stepsDone_ * (totalSteps_ - stepsDone_);
    if (stillToGo >= kWorthShowing) {
        platform::setCursor(platform::SystemCursor::Wait);
        shown_ = true;
    }
}

}  // namespace screens
