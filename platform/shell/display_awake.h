#pragma once

namespace platform {

// Keeps the desktop's screensaver and display blanking away (true) or lets
// them come back (false). The handheld was kept awake by a key press faked
// now and then; here no key is ever faked.
void keepDisplayAwake(bool awake);

}  // namespace platform
