/*
 * Finds and cancels the boxes a window's thread shows over it. findActivePopup returns the first
 * usable top-level window on the same thread, and dismissPopups cancels that box and then its
 * owner, and so on up the chain.
 */
#include "app/main_window.h"

namespace app {

platform::WindowHandle findActivePopup(platform::WindowHandle window) {
    const std::uint32_t thread = platform::windowThread(window);
    for (const platform::WindowHandle candidate : platform::topLevelWindows()) {
        // Windows marked no-activate are passed over. The window itself can match, and then
        // dismissPopups sends nothing.
        if (platform::windowThread(candidate) == thread && platform::isWindowEnabled(candidate) &&
            platform::isWindowVisible(candidate) &&
            (platform::windowExtendedStyle(candidate) & platform::style::kExtendedNoActivate) ==
                0) {
            return candidate;
        }
    }
    return {};
}

void dismissPopups(platform::WindowHandle window) {
    platform::WindowHandle top = findActivePopup(window);
    // The walk stops at a null owner, at a destroyed handle, or on reaching the window.
    while (top && platform::isWindow(top) && top != window) {
        const platform::WindowHandle owner = platform::windowOwner(top);
        constexpr platform::WParam kCancel = 2;
        platform::sendMessage(top, platform::message::kCommand, kCancel, 0);
        top = owner;
    }
}

}  // namespace app
