#pragma once

#include <cstdint>

#include "platform/window/window_handle.h"

namespace platform {

// The handheld shell's dialog initialisation: which of the record's fields
// count (mask) and what to do with the window (flags).
namespace dialog_init {
constexpr std::uint32_t kFlagsValid = 0x1;        // mask: flags is set
constexpr std::uint32_t kSizeToFullScreen = 0x4;  // flags: the window takes the screen
}  // namespace dialog_init

struct DialogInit {
    std::uint32_t mask = 0;
    WindowHandle window;
    std::uint32_t flags = 0;
};

// With kSizeToFullScreen the window takes the whole desktop window but the
// strip of a docked soft-key bar. False when the window does not exist.
[[nodiscard]] bool initDialog(const DialogInit& init);

}  // namespace platform
