/*
 * Keeps every window, class, timer and the focus in one State object and carries out the
 * window-system calls on it. Windows live in a map keyed by handle id, and top-level ones are also
 * kept in a list ordered topmost first. Creating, moving, showing and destroying a window update
 * that state, mark the window's update region with invalidateRect, and record the area it covered
 * with noteChanged so the composition is redrawn there. Messages such as create, size and destroy
 * reach the window's procedure through sendMessage, inside the call that caused them. Each
 * window's pixels stay in one Bitmap object for its whole life and after it, because contexts lent
 * out may still point there.
 */
#include <unistd.h>

#include <algorithm>

#include "platform/backend/backend.h"
#include "platform/window/window_state.h"
#include "platform/window/window_system.h"

namespace platform {

using window_state::find;
using window_state::state;
using window_state::Window;

namespace window_state {

// Built on first use and shared by all the window-system functions; reset empties it again.
State& state() {
    static State instance;
    return instance;
}

Window* find(WindowHandle handle) {
    auto& windows = state().windows;
    const auto it = windows.find(handle.id);
    return it == windows.end() ? nullptr : &it->second;
}

// Walks up the parent chain: a child counts as shown only while it and all of its ancestors have
// the visible style.
bool isShown(const Window& window) {
    const Window* current = &window;
    while (current != nullptr) {
        if ((current->style & style::kVisible) == 0) {
            return false;
        }
        current = current->parent ? find(current->parent) : nullptr;
    }
    return true;
}

// Adds up each child's position relative to its parent until a top-level window is reached. For
// example, a child at 5, 10 in a child at 20, 30 of the main window gives 25, 40. A docked window
// adds its own position as well, since it lies below the main window.
bool offsetOnDesktop(const Window& window, int& x, int& y) {
    x = 0;
    y = 0;
    const Window* current = &window;
    while (current->parent) {
        x += current->x;
        y += current->y;
        current = find(current->parent);
        if (current == nullptr) {
            return false;
        }
    }
    if (current->handle == state().main) {
        return true;
    }
    if (current->handle == state().docked) {
        x += current->x;
        y += current->y;
        return true;
    }
    return false;
}

// A zero width or height still gets a 1-by-1 bitmap. When creation fails, the window keeps its old
// pixels, or has none if it never had any.
void resizePixels(Window& window) {
    auto fresh = Bitmap::create(std::max(1, window.width), std::max(1, window.height),
                                Bitmap::kDisplayDepth);
    if (!fresh) {
        return;
    }
    // Moving into the existing object keeps every pointer to it valid.
    if (window.pixels) {
        *window.pixels = std::move(*fresh);
    } else {
        window.pixels = std::move(fresh);
    }
}

// The bitmap is shrunk to one pixel to free its memory, but is kept in the retired list. If even
// that small bitmap cannot be made, the full-size one is kept.
void retireBitmap(Window& window) {
    if (!window.pixels) {
        return;
    }
    if (auto tiny = Bitmap::create(1, 1, Bitmap::kDisplayDepth)) {
        *window.pixels = std::move(*tiny);
    }
    state().retired.push_back(std::move(window.pixels));
}

// Every window's bitmap goes into the retired list before the state is replaced, and that list is
// carried over into the fresh state.
void reset() {
    State& s = state();
    for (auto& [id, window] : s.windows) {
        retireBitmap(window);
    }
    auto retired = std::move(s.retired);
    s = State{};
    s.retired = std::move(retired);
}

}  // namespace window_state

namespace {

// The thread id as the system reports it, narrowed to 32 bits.
std::uint32_t currentThread() {
    return static_cast<std::uint32_t>(gettid());
}

void removeFromTopLevelOrder(WindowHandle handle) {
    auto& order = state().topLevelOrder;
    order.erase(std::remove(order.begin(), order.end(), handle), order.end());
}

}  // namespace

bool registerWindowClass(std::string_view className, WindowProcedure procedure) {
    if (className.empty() || procedure == nullptr) {
        return false;
    }
    return state().classes.emplace(std::string(className), procedure).second;
}

bool unregisterWindowClass(std::string_view className) {
    auto& classes = state().classes;
    const auto it = classes.find(className);
    if (it == classes.end()) {
        return false;
    }
    classes.erase(it);
    return true;
}

// A child needs a parent that exists. Only a child keeps its parent and only a top-level window
// keeps its owner.
WindowHandle createWindow(const WindowDescription& description) {
    auto& s = state();
    const auto procedure = s.classes.find(description.className);
    if (procedure == s.classes.end()) {
        return {};
    }
    const bool child = (description.style & style::kChild) != 0;
    if (child && find(description.parent) == nullptr) {
        return {};
    }
    Window window;
    window.handle = WindowHandle{s.nextHandle++};
    window.className = description.className;
    window.title = description.title;
    window.procedure = procedure->second;
    window.style = description.style;
    window.extendedStyle = description.extendedStyle;
    window.x = description.x;
    window.y = description.y;
    window.width = std::max(0, description.width);
    window.height = std::max(0, description.height);
    window.parent = child ? description.parent : WindowHandle{};
    window.owner = child ? WindowHandle{} : description.owner;
    window.controlId = description.controlId;
    window.thread = currentThread();
    window_state::resizePixels(window);
    if (!window.pixels) {
        return {};
    }
    const WindowHandle handle = window.handle;
    s.windows.emplace(handle.id, std::move(window));
    if (!child) {
        // A new top-level window goes in front, so it becomes the topmost.
        s.topLevelOrder.insert(s.topLevelOrder.begin(), handle);
        // The first top-level window is the one the game treats as the screen.
        if (!s.main) {
            setMainWindow(handle);
        }
    }
    // A new window has nothing on it yet: all of it needs paint.
    invalidateRect(handle, nullptr);
    // The procedure may reject the window by answering -1, or may destroy it while handling the
    // message; either way the caller gets a null handle.
    if (sendMessage(handle, message::kCreate, 0, 0) == -1) {
        destroyWindow(handle);
        return {};
    }
    if (!isWindow(handle)) {
        return {};
    }
    return handle;
}

// The destroying flag makes a second call during destruction do nothing and return false.
bool destroyWindow(WindowHandle handle) {
    Window* window = find(handle);
    if (window == nullptr || window->destroying) {
        return false;
    }
    window->destroying = true;
    // Children are gathered before any is destroyed, because destroying one erases it from the map
    // being walked.
    std::vector<WindowHandle> children;
    for (const auto& [id, other] : state().windows) {
        if (other.parent == handle) {
            children.push_back(other.handle);
        }
    }
    for (const WindowHandle child : children) {
        destroyWindow(child);
    }
    sendMessage(handle, message::kDestroy, 0, 0);

    auto& s = state();
    window_state::killWindowTimers(handle);
    if (s.focus == handle) {
        s.focus = {};
    }
    removeFromTopLevelOrder(handle);
    window = find(handle);
    int x = 0;
    int y = 0;
    // A shown child leaves a hole on the desktop, which is recorded so that what lies below it is
    // composed again.
    if (window->parent && window_state::isShown(*window) &&
        window_state::offsetOnDesktop(*window, x, y)) {
        window_state::noteChanged(*window, {0, 0, window->width, window->height});
    }
    window_state::retireBitmap(*window);
    s.windows.erase(handle.id);
    // With the main window gone, its composition and the list of changes are dropped as well.
    if (s.main == handle) {
        s.main = {};
        s.composed.reset();
        s.changed.clear();
    }
    if (s.docked == handle) {
        window_state::undock();
    }
    // Windows it owned go with it, after it has had its chance to close them.
    std::vector<WindowHandle> owned;
    // Owned windows are looked for only after this one is erased, so they are destroyed after it
    // has received its destroy message.
    for (const auto& [id, other] : s.windows) {
        if (other.owner == handle) {
            owned.push_back(other.handle);
        }
    }
    for (const WindowHandle other : owned) {
        destroyWindow(other);
    }
    return true;
}

bool isWindow(WindowHandle handle) {
    return find(handle) != nullptr;
}

WindowHandle findWindow(std::string_view className, std::u16string_view title) {
    for (const WindowHandle handle : state().topLevelOrder) {
        const Window* window = find(handle);
        if (window->className == className && window->title == title) {
            return handle;
        }
    }
    return {};
}

WindowHandle windowOwner(WindowHandle handle) {
    const Window* window = find(handle);
    return window ? window->owner : WindowHandle{};
}

WindowHandle windowParent(WindowHandle handle) {
    const Window* window = find(handle);
    return window ? window->parent : WindowHandle{};
}

std::uint32_t windowThread(WindowHandle handle) {
    const Window* window = find(handle);
    return window ? window->thread : 0;
}

std::uint32_t windowExtendedStyle(WindowHandle handle) {
    const Window* window = find(handle);
    return window ? window->extendedStyle : 0;
}

bool isWindowEnabled(WindowHandle handle) {
    const Window* window = find(handle);
    return window != nullptr && (window->style & style::kDisabled) == 0;
}

bool enableWindow(WindowHandle handle, bool enabled) {
    Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    if (enabled) {
        window->style &= ~style::kDisabled;
    } else {
        window->style |= style::kDisabled;
    }
    return true;
}

bool isWindowVisible(WindowHandle handle) {
    const Window* window = find(handle);
    return window != nullptr && window_state::isShown(*window);
}

// Returns whether the window was visible before, not whether the call changed anything. Only a
// real change invalidates the window or marks its area as changed.
bool showWindow(WindowHandle handle, bool visible) {
    Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    const bool wasVisible = (window->style & style::kVisible) != 0;
    if (visible) {
        window->style |= style::kVisible;
    } else {
        window->style &= ~style::kVisible;
    }
    if (wasVisible != visible) {
        if (visible) {
            invalidateRect(handle, nullptr);
        }
        int x = 0;
        int y = 0;
        if (window->parent && window_state::offsetOnDesktop(*window, x, y)) {
            window_state::noteChanged(*window, {0, 0, window->width, window->height});
        }
    }
    return wasVisible;
}

bool moveWindow(WindowHandle handle, int x, int y, int width, int height, bool repaint) {
    Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    // Negative sizes become zero, as in createWindow.
    width = std::max(0, width);
    height = std::max(0, height);
    // What the window covered before must be shown again from what lies below.
    if (window->parent) {
        window_state::noteChanged(*window, {0, 0, window->width, window->height});
    }
    const bool resized = width != window->width || height != window->height;
    window->x = x;
    window->y = y;
    window->width = width;
    window->height = height;
    // A new size gives the window a new bitmap and drops the main window's composition, which has
    // to be built again at the new size.
    if (resized) {
        window_state::resizePixels(*window);
        if (handle == state().main) {
            state().composed.reset();
        }
    }
    if (handle == state().main) {
        window_state::fitDesktopToMainWindow();
    }
    if (repaint || resized) {
        invalidateRect(handle, nullptr);
    }
    if (window->parent) {
        window_state::noteChanged(*window, {0, 0, width, height});
    }
    if (resized) {
        // Width in the low 16 bits, height in the high 16, e.g. 320 by 240 gives 320 | 240 << 16.
        sendMessage(handle, message::kSize, 0,
                    static_cast<LParam>((width & 0xFFFF) | ((height & 0xFFFF) << 16)));
    }
    return true;
}

// Searches in handle order, so when several children share an id the earliest created one is
// found.
WindowHandle childWindow(WindowHandle parent, int controlId) {
    for (const auto& [id, window] : state().windows) {
        if (window.parent == parent && window.controlId == controlId) {
            return window.handle;
        }
    }
    return {};
}

int windowControlId(WindowHandle handle) {
    const Window* window = find(handle);
    return window != nullptr && window->parent ? window->controlId : 0;
}

std::vector<WindowHandle> topLevelWindows() {
    return state().topLevelOrder;
}

bool setForegroundWindow(WindowHandle handle) {
    Window* window = find(handle);
    if (window == nullptr) {
        return false;
    }
    // Climbs to the top-level ancestor, since only top-level windows have a place in the order.
    while (window->parent) {
        window = find(window->parent);
    }
    removeFromTopLevelOrder(window->handle);
    auto& order = state().topLevelOrder;
    order.insert(order.begin(), window->handle);
    backend().raise();
    return true;
}

WindowHandle setFocus(WindowHandle handle) {
    auto& s = state();
    const WindowHandle previous = s.focus;
    // A null handle clears the focus; a handle that names no window leaves the focus unchanged,
    // though the previous focus is still returned.
    if (!handle || isWindow(handle)) {
        s.focus = handle;
    }
    return previous;
}

WindowHandle focusedWindow() {
    return state().focus;
}

EdgeRect clientRect(WindowHandle handle) {
    const Window* window = find(handle);
    return window ? EdgeRect{0, 0, window->width, window->height} : EdgeRect{};
}

// Uses the stored position, which for a child is relative to its parent.
EdgeRect windowRect(WindowHandle handle) {
    const Window* window = find(handle);
    return window ? EdgeRect{window->x, window->y, window->x + window->width,
                             window->y + window->height}
                  : EdgeRect{};
}

// The whole client area is recorded as changed, so the first presentation sends all of the new
// main window.
void setMainWindow(WindowHandle handle) {
    auto& s = state();
    s.main = handle;
    s.composed.reset();
    s.changed.clear();
    if (const Window* window = find(handle)) {
        s.changed.push_back({0, 0, window->width, window->height});
        window_state::fitDesktopToMainWindow();
    }
}

WindowHandle mainWindow() {
    return state().main;
}

}  // namespace platform
