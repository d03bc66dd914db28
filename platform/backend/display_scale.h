#pragma once

#include <string_view>

namespace platform {

// How many times larger than its logical size the desktop wants a window:
// GDK_SCALE when it holds a whole number from 1 up (the desktop's toolkits
// read it), else the X resource Xft.dpi over 96 (what desktops set for their
// scale on X11), else 1. Never below 1 nor above 4, whatever the values say.
double displayScaleFrom(const char* gdkScale, std::string_view xResources);
// The same for the desktop the program runs on: its environment and the
// resources of its X display; 1 off X11, where the window system scales
// windows by itself.
double desktopDisplayScale(bool onX11);

}  // namespace platform
