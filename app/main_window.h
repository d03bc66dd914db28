#pragma once

#include <string_view>

#include "platform/window/window_system.h"

namespace app {

inline constexpr std::string_view kWindowClass = "VarnothTandrel";
inline constexpr std::u16string_view kWindowTitle = u"Tandrel";

// The main window's procedure: hands every message to the current screen.
platform::LResult windowProcedure(platform::WindowHandle window, std::uint32_t message,
                                  platform::WParam wParam, platform::LParam lParam);

// The paint handler: 1 when something was painted, 0 when nothing needed it.
int paintWindow(platform::WindowHandle window);

// Sends Cancel to every dialog or message box still open over the window,
// then to its owner, and so on up to the window.
void dismissPopups(platform::WindowHandle window);

// The first top-level window of the thread that made the given window which
// is enabled, visible and may be activated: the one to bring to the front.
platform::WindowHandle findActivePopup(platform::WindowHandle window);

}  // namespace app
