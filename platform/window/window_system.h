#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/raster/device_context.h"
#include "platform/window/edge_rect.h"
#include "platform/window/window_handle.h"

// The window system the game is written against: windows with window
// procedures, one message queue, timers, update regions and painting.
// Everything runs on the one user-interface thread.
namespace platform {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;
using WindowProcedure = LResult (*)(WindowHandle window, std::uint32_t message, WParam wParam,
                                    LParam lParam);

namespace message {
constexpr std::uint32_t kCreate = 1;
constexpr std::uint32_t kDestroy = 2;
constexpr std::uint32_t kSize = 5;
constexpr std::uint32_t kActivate = 6;
constexpr std::uint32_t kPaint = 15;
constexpr std::uint32_t kClose = 16;
constexpr std::uint32_t kQuit = 18;
constexpr std::uint32_t kNotify = 78;
constexpr std::uint32_t kKeyDown = 256;
constexpr std::uint32_t kKeyUp = 257;
constexpr std::uint32_t kCommand = 273;
constexpr std::uint32_t kTimer = 275;
constexpr std::uint32_t kHorizontalScroll = 276;
constexpr std::uint32_t kVerticalScroll = 277;
constexpr std::uint32_t kInitMenuPopup = 279;
constexpr std::uint32_t kMouseMove = 512;
constexpr std::uint32_t kLeftButtonDown = 513;
constexpr std::uint32_t kLeftButtonUp = 514;
constexpr std::uint32_t kMouseWheel = 522;
}  // namespace message

// Virtual-key codes the game and the desktop mapping use.
namespace key {
constexpr std::uint32_t kBack = 0x08;
constexpr std::uint32_t kAction = 0x0D;
constexpr std::uint32_t kEscape = 0x1B;
constexpr std::uint32_t kPageUp = 0x21;
constexpr std::uint32_t kPageDown = 0x22;
constexpr std::uint32_t kEnd = 0x23;
constexpr std::uint32_t kHome = 0x24;
constexpr std::uint32_t kLeft = 0x25;
constexpr std::uint32_t kUp = 0x26;
constexpr std::uint32_t kRight = 0x27;
constexpr std::uint32_t kDown = 0x28;
constexpr std::uint32_t kLeftSoftKey = 0x70;
constexpr std::uint32_t kRightSoftKey = 0x71;
}  // namespace key

// Window styles the game asks for; other bits are kept but mean nothing here.
namespace style {
constexpr std::uint32_t kChild = 0x40000000;
constexpr std::uint32_t kVisible = 0x10000000;
constexpr std::uint32_t kDisabled = 0x08000000;
constexpr std::uint32_t kClipSiblings = 0x04000000;
constexpr std::uint32_t kClipChildren = 0x02000000;
constexpr std::uint32_t kExtendedNoActivate = 0x08000000;  // extended style
}  // namespace style

struct Message {
    WindowHandle window;
    std::uint32_t id = 0;
    WParam wParam = 0;
    LParam lParam = 0;
};

struct WindowDescription {
    std::string className;
    std::u16string title;
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    WindowHandle parent;  // a child window when set together with style::kChild
    WindowHandle owner;   // a top-level window owned by another
    int controlId = 0;    // child windows: the id their notifications carry
};

// The common header of a notification (lParam of message::kNotify points to it).
struct NotificationHeader {
    WindowHandle sender;
    std::uintptr_t senderId = 0;
    std::uint32_t code = 0;
};

// What beginPaint hands out: the context to draw with and the rectangle to paint.
struct PaintSession {
    DeviceContext* context = nullptr;
    EdgeRect area;
};

// Classes. Registering a name twice fails.
bool registerWindowClass(std::string_view className, WindowProcedure procedure);
bool unregisterWindowClass(std::string_view className);

// Creates a window; message::kCreate reaches its procedure before this returns,
// and a procedure that answers it with -1 makes the creation fail.
WindowHandle createWindow(const WindowDescription& description);
bool destroyWindow(WindowHandle window);  // children first, then message::kDestroy
bool isWindow(WindowHandle window);
WindowHandle findWindow(std::string_view className, std::u16string_view title);
WindowHandle windowOwner(WindowHandle window);
WindowHandle windowParent(WindowHandle window);
std::uint32_t windowThread(WindowHandle window);  // id of the thread that created it
std::uint32_t windowExtendedStyle(WindowHandle window);
bool isWindowEnabled(WindowHandle window);
bool enableWindow(WindowHandle window, bool enabled);
bool isWindowVisible(WindowHandle window);
bool showWindow(WindowHandle window, bool visible);
bool moveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
WindowHandle childWindow(WindowHandle parent, int controlId);
int windowControlId(WindowHandle window);  // 0 for a top-level window or none
// Top-level windows, topmost first.
std::vector<WindowHandle> topLevelWindows();
bool setForegroundWindow(WindowHandle window);
WindowHandle setFocus(WindowHandle window);  // returns the window that had the focus
WindowHandle focusedWindow();
EdgeRect clientRect(WindowHandle window);
// Where the window lies: in its parent's client area for a child window, on
// the desktop for a top-level one.
EdgeRect windowRect(WindowHandle window);

// Messages.
LResult sendMessage(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam);
bool postMessage(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam);
void postQuitMessage(int exitCode);
// Waits for the next message: posted messages first, then paints, then
// timers. Returns false for the quit message (its exit code in wParam).
bool getMessage(Message& message);
// Takes the next message that is ready now, in getMessage's order, without
// waiting; false when there is none.
bool peekMessage(Message& message);
void translateMessage(const Message& message);
LResult dispatchMessage(const Message& message);
// Turns close into destroy, validates what a paint would have painted and
// passes wheel turns of a child on to its parent; everything else is
// answered with 0.
LResult defaultWindowProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam);

// Timers post message::kTimer with the id in wParam at their period. Setting
// an id that exists restarts it. Returns the id, or 0 on failure (id 0).
std::uint32_t setTimer(WindowHandle window, std::uint32_t id, std::uint32_t periodMilliseconds);
bool killTimer(WindowHandle window, std::uint32_t id);

// Update regions. Null means the whole client area. Nothing is ever erased.
bool invalidateRect(WindowHandle window, const EdgeRect* rect);
// The rectangle that beginPaint would hand out; false when nothing needs paint.
bool getUpdateRect(WindowHandle window, EdgeRect& rect);
// Paints whatever is invalid at once, inside the caller, until nothing is.
bool updateWindow(WindowHandle window);
// Hands out one rectangle of the update region and validates only that one.
bool beginPaint(WindowHandle window, PaintSession& session);
void endPaint(WindowHandle window, PaintSession& session);

// Contexts lent by a window (give back with releaseWindowContext) and one
// for the whole screen, i.e. the main window (window handle null).
DeviceContext* getWindowContext(WindowHandle window);
DeviceContext* getScreenContext();
void releaseScreenContext(DeviceContext* context);

// The window the game treats as the screen; its client size is the screen size.
void setMainWindow(WindowHandle window);
WindowHandle mainWindow();

// The desktop window (what the backend shows) holds the main window and, in
// a strip along its bottom, at most one docked top-level window: the
// soft-key bar. While a window is docked the main window's client area is
// the rest of the desktop window, as on the handheld, where the bar sat
// below the main window; the screen size is the whole desktop window.
// Resizes the main window, and the docked window with it, to share the
// desktop window's new size.
void setDesktopSize(int width, int height);
// Docks the top-level window in a strip below the main window, heightAt96Dpi
// high at 96 dpi and proportionally taller at higher resolutions; the main
// window shrinks by that much. The soft keys (F1 and F2) and the pointer
// over the strip go to it. False for a child window, the main window, or
// while another window is docked. Destroying the docked window gives the
// main window the whole desktop window again.
bool dockBelowMainWindow(WindowHandle window, int heightAt96Dpi);
WindowHandle dockedWindow();

}  // namespace platform
