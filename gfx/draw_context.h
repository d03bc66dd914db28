#pragma once

#include "platform/raster/device_context.h"
#include "platform/window/window_handle.h"

namespace gfx {

// A drawing context with the window it was borrowed from. With an owner
// window the context goes back to that window on release and destruction;
// without one somebody else owns it and release only forgets it.
class DrawContext {
public:
    DrawContext() = default;
    explicit DrawContext(platform::DeviceContext* handle,
                         platform::WindowHandle ownerWindow = platform::WindowHandle{})
        : handle_(handle), ownerWindow_(ownerWindow) {}
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;
    ~DrawContext() { release(); }

    platform::DeviceContext* handle() const { return handle_; }
    platform::WindowHandle ownerWindow() const { return ownerWindow_; }

    // Takes a new context; an owned one held before goes back first.
    void reset(platform::DeviceContext* handle,
               platform::WindowHandle ownerWindow = platform::WindowHandle{});
    void release();

private:
    platform::DeviceContext* handle_ = nullptr;
    platform::WindowHandle ownerWindow_;
};

}  // namespace gfx
