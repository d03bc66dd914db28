/*
 * Runs a docked strip of up to two command buttons below the main window, pressed by the pointer
 * or by the two soft keys. createSoftKeyBar reads the buttons from a menu resource, creates the
 * window, stores its state in a map keyed by window id and then docks it; barProcedure looks that
 * state up for every message. Pointer and key presses both go through showPressed, which repaints
 * only when the shown button changes, and release posts the button's command to the parent. The
 * entry is erased on kDestroy, after which the window's messages go to the default procedure.
 */
#include "platform/shell/soft_key_bar.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/context_state_saver.h"
#include "platform/raster/solid_fill.h"
#include "platform/resources/menu_template.h"
#include "platform/text/default_typeface.h"
#include "platform/text/text_drawing.h"
#include "platform/text/typeface.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

constexpr char kClassName[] = "SoftKeyBar";
// Only the first two top-level command items become buttons, matching softKeyButton, which maps
// the soft keys to index 0 and 1 only.
constexpr std::size_t kMostButtons = 2;
constexpr ColourValue kBarColour = colourValue(82, 0, 128);
constexpr ColourValue kEdgeColour = colourValue(198, 142, 239);
constexpr ColourValue kLabelColour = colourValue(255, 255, 255);
// A pressed button is filled with the edge colour and labelled in the bar colour, the reverse of
// an unpressed one.
constexpr ColourValue kPressedColour = colourValue(198, 142, 239);
constexpr ColourValue kPressedLabelColour = colourValue(82, 0, 128);

struct Button {
    std::u16string label;
    std::uint16_t command = 0;
};

struct Bar {
    WindowHandle parent;
    std::vector<Button> buttons;
    int pressed = -1;               // the button shown pressed, or -1
    int pointerButton = -1;         // the button the pointer went down on, or -1
    std::uint32_t pressingKey = 0;  // the soft key that pressed it, or 0
    std::unique_ptr<Typeface> typeface;
};

// The state of each bar by window handle id; a bar's entry goes with its
// window. Never destroyed: a bar still open at exit holds a typeface, which
// must not outlive the font library that other statics take down.
std::map<std::uint32_t, Bar>& bars() {
    static auto* instance = new std::map<std::uint32_t, Bar>();
    return *instance;
}

Bar* barOf(WindowHandle window) {
    const auto found = bars().find(window.id);
    return found == bars().end() ? nullptr : &found->second;
}

// Splits the width evenly, rounding each edge down: with width 100 and three buttons the edges
// fall at 0, 33, 66 and 100. The count is at least 1 so an empty bar never divides by zero.
EdgeRect buttonRect(const Bar& bar, const EdgeRect& client, int index) {
    const int count = static_cast<int>(std::max<std::size_t>(1, bar.buttons.size()));
    const int width = client.right - client.left;
    return {width * index / count, 0, width * (index + 1) / count, client.bottom};
}

// Right and bottom edges are exclusive, so two neighbouring buttons never both claim a point; -1
// means no button.
int buttonAt(const Bar& bar, const EdgeRect& client, int x, int y) {
    for (int i = 0; i < static_cast<int>(bar.buttons.size()); ++i) {
        const EdgeRect r = buttonRect(bar, client, i);
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return i;
        }
    }
    return -1;
}

int softKeyButton(std::uint32_t key) {
    return key == key::kLeftSoftKey ? 0 : key == key::kRightSoftKey ? 1 : -1;
}

// Repeated moves over the same button cause no repaint.
void showPressed(WindowHandle window, Bar& bar, int pressed) {
    if (bar.pressed != pressed) {
        bar.pressed = pressed;
        invalidateRect(window, nullptr);
    }
}

// Release over the pressed button: the parent gets the button's command,
// posted, as the bar may be gone by the time the command has been carried out.
void release(Bar& bar, int index) {
    // A release elsewhere, or after a move off the button has already cleared the pressed state,
    // posts nothing.
    if (index >= 0 && index == bar.pressed) {
        postMessage(bar.parent, message::kCommand,
                    bar.buttons[static_cast<std::size_t>(index)].command, 0);
    }
}

// Draws the bar on a context that is put back as it was before the paint session releases it.
void drawBar(DeviceContext& context, const Bar& bar, const EdgeRect& client) {
    const int height = client.bottom;
    const ContextStateSaver saver(context);
    context.selectTypeface(bar.typeface.get());
    context.setBackgroundMode(BackgroundMode::Transparent);
    fillSolid(context, 0, 0, client.right, height, kBarColour);
    // A thin edge above the bar and between its buttons, scaled like the bar.
    const int edge = std::max(1, height / 26);
    fillSolid(context, 0, 0, client.right, edge, kEdgeColour);
    for (int i = 0; i < static_cast<int>(bar.buttons.size()); ++i) {
        EdgeRect r = buttonRect(bar, client, i);
        // Every button after the first gets a vertical edge at its left, and its label area starts
        // past it.
        if (i > 0) {
            fillSolid(context, r.left, edge, edge, height - edge, kEdgeColour);
            r.left += edge;
        }
        r.top = edge;
        if (i == bar.pressed) {
            fillSolid(context, r.left, r.top, r.right - r.left, r.bottom - r.top, kPressedColour);
        }
        context.setTextColour(i == bar.pressed ? kPressedLabelColour : kLabelColour);
        drawText(context, bar.buttons[static_cast<std::size_t>(i)].label, r,
                 text_format::kCentre | text_format::kVerticalCentre);
    }
}

void paint(WindowHandle window, Bar& bar) {
    PaintSession session;
    if (!beginPaint(window, session)) {
        return;
    }
    // The typeface is rebuilt whenever the user-interface text height differs from the one it was
    // made for.
    if (!bar.typeface || bar.typeface->description().pixelHeight != userInterfaceTextHeight()) {
        bar.typeface = Typeface::create({userInterfaceTextHeight(), 700, true, u"Tahoma"});
    }
    drawBar(*session.context, bar, clientRect(window));
    endPaint(window, session);
}

LResult barProcedure(WindowHandle window, std::uint32_t id, WParam wParam, LParam lParam) {
    Bar* bar = barOf(window);
    if (bar == nullptr) {
        return defaultWindowProcedure(window, id, wParam, lParam);
    }
    // Coordinates are the signed 16-bit halves of lParam, so points left of or above the bar come
    // out negative and hit no button.
    const int x = static_cast<std::int16_t>(lParam & 0xFFFF);
    const int y = static_cast<std::int16_t>((lParam >> 16) & 0xFFFF);
    switch (id) {
        case message::kPaint:
            paint(window, *bar);
            return 0;
        case message::kSize:
            invalidateRect(window, nullptr);
            return 0;
        case message::kLeftButtonDown:
            // A press outside every button stores -1, which makes the move and release branches
            // below do nothing.
            bar->pointerButton = buttonAt(*bar, clientRect(window), x, y);
            // A pointer press takes over from a soft key held down, so that key's later release
            // posts nothing.
            bar->pressingKey = 0;
            showPressed(window, *bar, bar->pointerButton);
            return 0;
        case message::kMouseMove:
            if (bar->pointerButton >= 0) {
                // Sliding off the button shows it unpressed and sliding back shows it pressed
                // again, without losing the press.
                const bool over = buttonAt(*bar, clientRect(window), x, y) == bar->pointerButton;
                showPressed(window, *bar, over ? bar->pointerButton : -1);
            }
            return 0;
        case message::kLeftButtonUp:
            if (bar->pointerButton >= 0) {
                // Judged by where the pointer is now, so letting go outside the button cancels the
                // command.
                release(*bar, buttonAt(*bar, clientRect(window), x, y));
                bar->pointerButton = -1;
                showPressed(window, *bar, -1);
            }
            return 0;
        case message::kKeyDown: {
            const int button = softKeyButton(static_cast<std::uint32_t>(wParam));
            // A soft key for a button the bar lacks, such as the right key on a one-button bar, is
            // ignored.
            if (button >= 0 && button < static_cast<int>(bar->buttons.size())) {
                bar->pressingKey = static_cast<std::uint32_t>(wParam);
                bar->pointerButton = -1;
                showPressed(window, *bar, button);
            }
            return 0;
        }
        case message::kKeyUp:
            // Only the key that started the press can finish it; another key's release leaves the
            // press standing.
            if (bar->pressingKey != 0 && bar->pressingKey == wParam) {
                release(*bar, softKeyButton(bar->pressingKey));
                bar->pressingKey = 0;
                showPressed(window, *bar, -1);
            }
            return 0;
        case message::kDestroy:
            // From here on, messages still arriving for this window fall to the default procedure.
            bars().erase(window.id);
            return 0;
        default:
            return defaultWindowProcedure(window, id, wParam, lParam);
    }
}

std::vector<Button> buttonsOf(const SoftKeyBarDescription& description) {
    std::vector<Button> buttons;
    if ((description.flags & soft_key_bar::kFromMenuResource) == 0) {
        return buttons;
    }
    const auto items = description.module != nullptr
                           ? loadMenu(*description.module, description.menuId)
                           : std::nullopt;
    if (!items) {
        return buttons;
    }
    for (const MenuItem& item : *items) {
        // Popups and the items nested in them are skipped, and command items past the second are
        // dropped.
        if (!item.popup && item.depth == 0 && buttons.size() < kMostButtons) {
            buttons.push_back({item.text, item.command});
        }
    }
    return buttons;
}

}  // namespace

WindowHandle createSoftKeyBar(const SoftKeyBarDescription& description) {
    // Refused when the parent is not the main window or a window is already docked, so a second
    // bar is never docked beside the first.
    if (!description.parent || description.parent != mainWindow() || dockedWindow()) {
        return {};
    }
    std::vector<Button> buttons = buttonsOf(description);
    // A menu resource that was asked for but yields no command items fails creation; without that
    // flag an empty bar is allowed.
    if ((description.flags & soft_key_bar::kFromMenuResource) != 0 && buttons.empty()) {
        return {};
    }
    // Registering again after a window-system reset; a class that exists stays.
    registerWindowClass(kClassName, barProcedure);
    WindowDescription window;
    window.className = kClassName;
    window.style = style::kVisible;
    // Never the window a second copy raises or a closing program cancels.
    window.extendedStyle = style::kExtendedNoActivate;
    window.owner = description.parent;
    const WindowHandle bar = createWindow(window);
    if (!bar) {
        return {};
    }
    // The state is stored before docking so that any message the docking brings to the window
    // finds its bar.
    bars().insert_or_assign(bar.id, Bar{description.parent, std::move(buttons), -1, -1, 0, {}});
    if (!dockBelowMainWindow(bar, soft_key_bar::kHeightAt96Dpi)) {
        destroyWindow(bar);
        return {};
    }
    return bar;
}

}  // namespace platform
