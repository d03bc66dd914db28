/*
 * Hides the main window's task bar, input-panel button and start icon when the state passed in is
 * 1; every other state, and both other arguments, are ignored.
 */
#include "screens/activate_full_screen.h"

#include "platform/shell/full_screen.h"
#include "platform/window/window_system.h"

namespace screens {

int activateFullScreen(int state, bool, platform::WindowHandle) {
    if (state == 1) {
        platform::setFullScreenMode(platform::mainWindow(),
                                    platform::full_screen::kHideTaskBar |
                                        platform::full_screen::kHideInputPanelButton |
                                        platform::full_screen::kHideStartIcon);
    }
    return 0;
}

}  // namespace screens
