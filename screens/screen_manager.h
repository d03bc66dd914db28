#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/window/window_handle.h"
#include "screens/screen.h"
#include "screens/screen_id.h"

namespace screens {

// Builds the screen for an id in 0 to 5; null when it cannot be made.
using ScreenFactory = std::function<std::unique_ptr<Screen>(ScreenId)>;

// Owns the one current screen and knows the main window. Made on first use
// by instance(), destroyed at shutdown with destroy().
class ScreenManager {
public:
    // Null when the manager cannot be made; callers then do nothing.
    static ScreenManager* instance();
    // Destroys the manager and its current screen.
    static void destroy();

    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;
    virtual ~ScreenManager();

    // Replaces the current screen: the old one is destroyed first, then the
    // new one is built, created, sized, started and painted at once. A screen
    // that asks for a switch is destroyed by it, so it must return at once
    // without touching its members. returnId only matters for About. Returns 0.
    int switchTo(ScreenId id, ScreenId returnId);

    Screen* currentScreen() const { return currentScreen_.get(); }
    // The id the current screen was built for; nothing without a screen.
    std::optional<ScreenId> currentScreenId() const {
        return currentScreen_ ? std::optional<ScreenId>(currentId_) : std::nullopt;
    }
    platform::WindowHandle window() const { return window_; }
    void setWindow(platform::WindowHandle window) { window_ = window; }
    // Tests build their own screens; the default builds the program's.
    void setScreenFactory(ScreenFactory factory) { factory_ = std::move(factory); }

private:
    ScreenManager();

    std::unique_ptr<Screen> currentScreen_;
    ScreenId currentId_ = ScreenId::Menu;
    platform::WindowHandle window_;
    ScreenFactory factory_;
};

}  // namespace screens
