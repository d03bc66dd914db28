/*
 * Remembers the hidden state of the three shell elements in one process-wide record. Setting a
 * mode changes only the elements its flags name, and resetting shows all three again.
 */
#include "platform/shell/full_screen.h"

#include "platform/window/window_system.h"

namespace platform {

namespace {

FullScreenMode current;

// Hide wins when both flags of a pair are given: flags 0x3 hide the task bar. Neither flag leaves
// the state as it was.
void apply(std::uint32_t flags, std::uint32_t show, std::uint32_t hide, bool& hidden) {
    if ((flags & hide) != 0) {
        hidden = true;
    } else if ((flags & show) != 0) {
        hidden = false;
    }
}

}  // namespace

bool setFullScreenMode(WindowHandle window, std::uint32_t flags) {
    if (!isWindow(window)) {
        return false;
    }
    apply(flags, full_screen::kShowTaskBar, full_screen::kHideTaskBar, current.taskBarHidden);
    apply(flags, full_screen::kShowInputPanelButton, full_screen::kHideInputPanelButton,
          current.inputPanelButtonHidden);
    apply(flags, full_screen::kShowStartIcon, full_screen::kHideStartIcon, current.startIconHidden);
    return true;
}

FullScreenMode fullScreenMode() {
    return current;
}

void resetFullScreenMode() {
    current = {};
}

}  // namespace platform
