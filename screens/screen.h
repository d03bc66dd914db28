#pragma once

#include <cstdint>

#include "gfx/draw_context.h"
#include "gfx/rect.h"
#include "platform/window/window_handle.h"
#include "platform/window/window_system.h"

namespace screens {

// One visible state of the program. The window procedure hands every window
// message to one of these operations of the current screen; the base does
// nothing and returns 0, so a screen overrides only what it needs. The
// order of the operations is fixed: keep new ones out of this class.
class Screen {
public:
    Screen() = default;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;
    virtual ~Screen();

    virtual int onCreate(int reserved);
    virtual int onPaint(gfx::DrawContext& context, const gfx::Rect& area);
    virtual int onCommand(int commandId, platform::WindowHandle control);
    virtual int onInitMenuPopup(std::uintptr_t menu, int position);
    virtual int onSize(int width, int height);
    virtual int onTimer(std::uint32_t timerId);
    virtual int onKeyDown(std::uint32_t key);
    virtual int onKeyUp(std::uint32_t key);
    virtual int onStylusUp(std::uint32_t keyFlags, int x, int y);
    virtual int onStylusDown(std::uint32_t keyFlags, int x, int y);
    virtual int onStylusMove(std::uint32_t keyFlags, int x, int y);
    virtual int onVScroll(int code, int position, platform::WindowHandle scrollBar);
    virtual int onHScroll(int code, int position, platform::WindowHandle scrollBar);
    // state: 0 inactive, 1 active, 2 activated by a click.
    virtual int onActivate(int state, bool minimized, platform::WindowHandle other);
    // 0 when the screen handled the notification itself.
    virtual int onNotify(int controlId, const platform::NotificationHeader* header);

    // The main window; set by the screen manager before any operation above.
    platform::WindowHandle window;
};

}  // namespace screens
