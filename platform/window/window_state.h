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
// The window's client area in main-window coordinates; false when it is not
// the main window or one of its descendants.
bool offsetInMain(const Window& window, int& x, int& y);
// Replaces the window's pixels with a new size, keeping the Bitmap object.
void resizePixels(Window& window);
void retireBitmap(Window& window);
// Records a rectangle of the window (client coordinates) as changed on screen.
void noteChanged(const Window& window, const EdgeRect& rect);
// Timers: the earliest due time, and taking the first due timer as a message.
bool nextTimerDue(std::uint32_t& due);
bool takeDueTimer(std::uint32_t now, Message& message);
void killWindowTimers(WindowHandle window);
// Brings the composition up to date and hands the changes to the backend.
void presentChanges();
void reset();

}  // namespace platform::window_state
