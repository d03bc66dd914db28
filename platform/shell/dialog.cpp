/*
 * Applies a dialog's full-screen request: the main window sets the desktop to the screen size, and
 * any other window moves to the top left, as tall as the screen less the docked bar, e.g. 320 less
 * a bar from 294 to 320 gives 294.
 */
#include "platform/shell/dialog.h"

#include "platform/window/screen_metrics.h"
#include "platform/window/window_system.h"

namespace platform {

bool initDialog(const DialogInit& init) {
    if (!isWindow(init.window)) {
        return false;
    }
    // Without the request there is nothing to size, which still counts as success.
    if ((init.mask & dialog_init::kFlagsValid) == 0 ||
        (init.flags & dialog_init::kSizeToFullScreen) == 0) {
        return true;
    }
    const ScreenSize screen = screenSize();
    if (init.window == mainWindow()) {
        setDesktopSize(screen.width, screen.height);
        return true;
    }
    const EdgeRect docked = windowRect(dockedWindow());
    moveWindow(init.window, 0, 0, screen.width, screen.height - (docked.bottom - docked.top), true);
    return true;
}

}  // namespace platform
