#pragma once

#include "app/options.h"

namespace app {

// Hands the options that shape the platform to it: the window size, the
// random seed, the program and settings folders and the device type.
void applyOptions(const Options& options);

}  // namespace app
