#pragma once

#include <cstdint>

#include "platform/window/window_handle.h"

namespace platform {

// The handheld shell's full-screen modes: which of the task bar, the
// input-panel button and the start icon are shown. The desktop has none of
// them, so the mode is only remembered; real full screen is the window's own
// (F11, --fullscreen).
namespace full_screen {
constexpr std::uint32_t kShowTaskBar = 0x1;
constexpr std::uint32_t kHideTaskBar = 0x2;
constexpr std::uint32_t kShowInputPanelButton = 0x4;
constexpr std::uint32_t kHideInputPanelButton = 0x8;
constexpr std::uint32_t kShowStartIcon = 0x10;
constexpr std::uint32_t kHideStartIcon = 0x20;
}  // namespace full_screen

struct FullScreenMode {
    bool taskBarHidden = false;
    bool inputPanelButtonHidden = false;
    bool startIconHidden = false;

    friend bool operator==(const FullScreenMode&, const FullScreenMode&) = default;
};

// Applies the show and hide flags; flags that name nothing are ignored.
// False for a window that does not exist.
bool setFullScreenMode(WindowHandle window, std::uint32_t flags);
FullScreenMode fullScreenMode();
void resetFullScreenMode();

}  // namespace platform
