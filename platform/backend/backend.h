#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/raster/bitmap.h"
#include "platform/window/cursor.h"
#include "platform/window/edge_rect.h"

namespace platform {

// What stands between the window system and the desktop: the clock, the
// wait for input, and the picture of the main window. Input that arrives
// while waiting is turned into posted messages (see input_events.h).
class Backend {
public:
    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    // Called once the backend is the one in use (the one before is gone by then).
    virtual void install() {}

    // Waits until input arrives or the clock reaches the deadline (a tick
    // count); without a deadline, until input arrives. May return early.
    virtual void waitForEvents(std::optional<std::uint32_t> deadline) = 0;
    // Shows the composed pixels of the main window; only the changed
    // rectangles differ from what was presented before.
    virtual void present(const Bitmap& pixels, std::span<const EdgeRect> changed) = 0;
    virtual void setFullScreen(bool fullScreen) = 0;
    virtual bool isFullScreen() const = 0;
    // Back navigation: the program goes to the background.
    virtual void minimise() = 0;
    // Brings the program's window to the front (and out of the background).
    virtual void raise() = 0;
    // Changes the pointer's look at once; without a display there is none.
    virtual void setCursor(SystemCursor) {}
    // While inhibited, the desktop's screensaver and display blanking stay
    // away, as a key pressed now and then kept the handheld awake.
    virtual void inhibitScreenSaver(bool inhibited) = 0;
};

// The backend in use. Until one is installed, a headless one is made on
// first use, so the window system always has a clock and somewhere to present.
Backend& backend();
void installBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
