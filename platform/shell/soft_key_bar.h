#pragma once

#include <cstdint>

#include "platform/window/window_handle.h"

namespace platform {

class Module;

namespace soft_key_bar {
constexpr std::uint32_t kNoInputPanelButton = 0x04;  // the desktop has none anyway
constexpr std::uint32_t kFromMenuResource = 0x10;    // the buttons come from menuId of module
constexpr int kHeightAt96Dpi = 26;
}  // namespace soft_key_bar

struct SoftKeyBarDescription {
    WindowHandle parent;  // the main window, which gets the commands
    std::uint32_t flags = 0;
    std::uint16_t menuId = 0;
    const Module* module = nullptr;  // not owned; outlives the bar
};

// The handheld's soft-key bar on the desktop: a strip docked below the main
// window (see dockBelowMainWindow) with one button per command item of the
// menu resource, at most two, the first on the left. A button is pressed by
// a tap, or by F1 for the left and F2 for the right one; on release over it
// the parent gets message::kCommand with the item's command id in wParam.
// Null when the parent is not the main window, the menu cannot be read, or a
// bar is docked already. Destroying the bar gives the main window its full
// size back.
[[nodiscard]] WindowHandle createSoftKeyBar(const SoftKeyBarDescription& description);

}  // namespace platform
