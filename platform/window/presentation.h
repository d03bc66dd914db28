#pragma once

#include "platform/raster/bitmap.h"

namespace platform {

// The main window as it is on screen: its pixels with its visible children
// composed over them. Presents what changed first; null without a main window.
const Bitmap* composedMainWindow();

// Forgets every window, class, timer and message without sending anything,
// so that a test or a scripted run starts from nothing.
void resetWindowSystem();

}  // namespace platform
