/*
 * Passes the keep-awake wish to the backend's screensaver inhibition.
 */
#include "platform/shell/display_awake.h"

#include "platform/backend/backend.h"

namespace platform {

void keepDisplayAwake(bool awake) {
    backend().inhibitScreenSaver(awake);
}

}  // namespace platform
