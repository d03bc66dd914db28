#pragma once

#include "platform/text/typeface.h"

namespace platform {

// The pixel height the platform prefers for user-interface text: 9 points
// at the vertical resolution (12 pixels at 96 dpi, 24 at 192 dpi), a size
// that reads well on the small screens the game was drawn for.
int userInterfaceTextHeight();

// The font a context uses while none is selected: "Tahoma" (or what stands
// in for it) at the user-interface text height, regular weight, not
// antialiased. Kept for the life of the program; null when no font exists.
Typeface* defaultTypeface();

}  // namespace platform
