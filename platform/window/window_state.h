#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/bitmap.h"
#include "platform/window/update_region.h"
#include "platform/window/window_system.h"

// The window system's own bookkeeping, shared by its source files only.
namespace platform::window_state {

struct Window {
    WindowHandle handle;
    std::string className;
    std::u16string title;
    WindowProcedure procedure = nullptr;
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    int x = 0;  // relative to the parent for child windows
    int y = 0;
    int width = 0;
    int height = 0;
    WindowHandle parent;
    WindowHandle owner;
    int controlId = 0;
    std::uint32_t thread = 0;
    // The window's client pixels. Window contexts point at this object, so it
    // is resized in place and outlives the window (see retireBitmap).
    std::unique_ptr<Bitmap> pixels;
    UpdateRegion update;
    bool destroying = false;
};

struct Timer {
    WindowHandle window;
    std::uint32_t id = 0;
    std::uint32_t period = 0;
    std::uint32_t due = 0;
    std::uint64_t order = 0;  // breaks ties between timers due at the same time
};

struct State {
    std::map<std::string, WindowProcedure, std::less<>> classes;
    std::map<std::uint32_t, Window> windows;  // by handle id, so in creation order
    std::vector<WindowHandle> topLevelOrder;  // topmost first
    std::uint32_t nextHandle = 1;
    std::deque<Message> posted;
    bool quitPosted = false;
    int quitCode = 0;
    std::vector<Timer> timers;
    std::uint64_t nextTimerOrder = 0;
    WindowHandle focus;
    WindowHandle main;
    // The top-level window docked below the main window (the soft-key bar),
    // and its height at 96 dpi, which grows with the resolution.
    WindowHandle docked;
    int dockedHeightAt96Dpi = 0;
    // Composition of the main window and its children, and what changed in it
    // since it was last presented (main-window coordinates).
    std::unique_ptr<Bitmap> composed;
    std::vector<EdgeRect> changed;
    // Bitmaps of destroyed windows, shrunk to one pixel, kept because a window
    // context lent out earlier may still point at them.
    std::vector<std::unique_ptr<Bitmap>> retired;
};

State& state();
Window* find(WindowHandle handle);
bool isShown(const Window& window);  // visible, and every ancestor too
// The window's client area in desktop coordinates (the main window's client
// area starts at 0, 0; a docked window lies below it); false when it is
// neither one of those nor one of their descendants.
bool offsetOnDesktop(const Window& window, int& x, int& y);
// After the main window moved or changed size: the screen is the main
// window with the docked window below it, which takes the main window's width.
void fitDesktopToMainWindow();
// The docked window is gone: the main window takes the whole screen again.
void undock();
// Replaces the window's pixels with a new size, keeping the Bitmap object.
void resizePixels(Window& window);
void retireBitmap(Window& window);
// Records a rectangle of the window (client coordinates) as changed on the desktop.
void noteChanged(const Window& window, const EdgeRect& rect);
// Timers: the earliest due time, and taking the first due timer as a message.
bool nextTimerDue(std::uint32_t& due);
bool takeDueTimer(std::uint32_t now, Message& message);
void killWindowTimers(WindowHandle window);
// Brings the composition up to date and hands the changes to the backend.
void presentChanges();
void reset();

}  // namespace platform::window_state
