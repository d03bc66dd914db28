#pragma once

#include <chrono>
#include <functional>

namespace screens {

// The wait cursor for a piece of work made of steps of about equal cost,
// shown only when it would stay up long enough to be seen: after each step
// the time still to go is projected from the steps done so far. A short job
// never flickers it; a long one shows it from its first steps on. Whatever
// was shown goes away with this object.
class BusyCursor {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // Shorter than this still to go, and the cursor is not worth showing.
    static constexpr std::chrono::milliseconds kWorthShowing{150};

    explicit BusyCursor(int totalSteps, Clock clock = std::chrono::steady_clock::now);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    void stepDone();
    bool shown() const { return shown_; }

private:
    Clock clock_;
    std::chrono::steady_clock::time_point start_;
    int totalSteps_;
    int stepsDone_ = 0;
    bool shown_ = false;
};

}  // namespace screens
