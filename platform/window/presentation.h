#pragma once

#include "platform/raster/bitmap.h"

namespace platform {

// The desktop window as it is on screen: the main window's pixels with its
// visible children composed over them, and the docked window (the soft-key
// bar) below it. Presents what changed first; null without a main window.
const Bitmap* composedMainWindow();

// Forgets every window, class, timer and message without sending anything,
// so that a test or a scripted run starts from nothing.
void resetWindowSystem();

}  // namespace platform
