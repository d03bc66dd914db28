#pragma once

#include "platform/window/window_handle.h"

namespace screens {

// The activation handler the menu and the scores screen share: activated
// other than by a click (state 1), the main window hides the task bar, the
// input-panel button and the start icon. Returns 0.
int activateFullScreen(int state, bool minimized, platform::WindowHandle other);

}  // namespace screens
