#include "screens/menu/busy_cursor.h"

#include <gtest/gtest.h>

#include "platform/window/cursor.h"

namespace screens {
namespace {

using std::chrono::milliseconds;

// A clock that moves on by a fixed step at every reading.
BusyCursor::Clock steppingClock(milliseconds step) {
    auto now = std::make_shared<std::chrono::steady_clock::time_point>();
    return [now, step] {
        *now += step;
        return *now;
    };
}

TEST(BusyCursor, ShowsOnlyWhenWhatIsLeftTakesLongEnoughToSee) {
    struct Case {
        int steps;
        milliseconds perStep;
        int shownAfter;  // steps done when it appears; 0: never
    };
    const Case cases[] = {
        {30, milliseconds(1), 0},   // a quick job never flickers it
        {30, milliseconds(20), 1},  // 29 steps of 20 ms still to go
        {4, milliseconds(60), 1},   // three steps of 60 ms left
        {4, milliseconds(40), 0},   // 120 ms left after the first: not worth it
        {1, milliseconds(900), 0},  // nothing left once the only step is done
    };
    for (const Case& c : cases) {
        platform::setCursor(platform::SystemCursor::Normal);
        {
            BusyCursor busy(c.steps, steppingClock(c.perStep));
            int shownAfter = 0;
            for (int step = 1; step <= c.steps; ++step) {
                busy.stepDone();
                if (busy.shown() && shownAfter == 0) {
                    shownAfter = step;
                    EXPECT_EQ(platform::currentCursor(), platform::SystemCursor::Wait);
                }
            }
            EXPECT_EQ(shownAfter, c.shownAfter) << c.steps << " steps of " << c.perStep.count();
        }
        // Whatever was shown goes with the job.
        EXPECT_EQ(platform::currentCursor(), platform::SystemCursor::Normal);
    }
}

}  // namespace
}  // namespace screens
