#pragma once

namespace platform {

// The device's Back key sent the program to the background; on the desktop
// the window is minimised, which deactivates the program the same way.
void navigateBack();

}  // namespace platform
