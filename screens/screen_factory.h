#pragma once

#include <memory>

#include "screens/screen.h"
#include "screens/screen_id.h"

namespace screens {

// The program's screen for an id in 0 to 5.
std::unique_ptr<Screen> createScreen(ScreenId id);

}  // namespace screens
