#pragma once

#include <cstdint>

namespace platform {

// Names a window of the window system. Handles are never reused while the
// program runs, so a handle kept after its window is gone can be recognised
// as no longer being a window.
struct WindowHandle {
    std::uint32_t id = 0;

    explicit operator bool() const { return id != 0; }
    friend bool operator==(WindowHandle, WindowHandle) = default;
};

}  // namespace platform
