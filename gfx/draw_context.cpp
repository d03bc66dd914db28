/*
 * release returns the context only when an owner window is set, then clears both, so a second
 * release does nothing.
 */
#include "gfx/draw_context.h"

namespace gfx {

void DrawContext::reset(platform::DeviceContext* handle, platform::WindowHandle ownerWindow) {
    release();
    handle_ = handle;
    ownerWindow_ = ownerWindow;
}

void DrawContext::release() {
    if (ownerWindow_) {
        platform::releaseWindowContext(ownerWindow_, handle_);
    }
    handle_ = nullptr;
    ownerWindow_ = platform::WindowHandle{};
}

}  // namespace gfx
