#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/backend/backend.h"

namespace platform {

// A backend without a display. Its clock is virtual: it starts at 0 and
// moves only when told, and timers fire in order as it moves. Input is
// injected (see input_events.h) and the pixels are read back with
// composedMainWindow().
class HeadlessBackend : public Backend {
public:
    HeadlessBackend() = default;
    ~HeadlessBackend() override;

    void install() override;  // the virtual clock becomes the program's clock

    std::uint32_t now() const { return now_; }

    // For tests: moves the clock on by milliseconds, stopping at every timer's
    // due time on the way and handling every message that is ready there.
    void advance(std::uint32_t milliseconds);

    // For a program whose main loop is running: the next waits move the clock
    // on by milliseconds, one due timer at a time.
    void advanceWhileWaiting(std::uint32_t milliseconds);
    bool isAdvancing() const { return target_.has_value(); }

    // Runs whenever the program has nothing to do and the clock has nowhere
    // to go: it is where injected input comes from. Without one, a wait
    // blocks until a signal or a request from another copy arrives.
    void setIdleHandler(std::function<void()> handler) { idle_ = std::move(handler); }

    void waitForEvents(std::optional<std::uint32_t> deadline) override;
    void present(const Bitmap& pixels, std::span<const EdgeRect> changed) override;
    void setFullScreen(bool fullScreen) override { fullScreen_ = fullScreen; }
    bool isFullScreen() const override { return fullScreen_; }
    void minimise() override;
    void raise() override;
    void inhibitScreenSaver(bool inhibited) override { screenSaverInhibited_ = inhibited; }

    bool isMinimised() const { return minimised_; }
    bool isScreenSaverInhibited() const { return screenSaverInhibited_; }
    int raiseCount() const { return raiseCount_; }
    int presentCount() const { return presentCount_; }
    const std::vector<EdgeRect>& lastPresented() const { return lastPresented_; }

private:
    std::uint32_t now_ = 0;
    std::optional<std::uint32_t> target_;
    std::function<void()> idle_;
    bool fullScreen_ = false;
    bool minimised_ = false;
    bool screenSaverInhibited_ = false;
    int raiseCount_ = 0;
    int presentCount_ = 0;
    std::vector<EdgeRect> lastPresented_;
};

}  // namespace platform
