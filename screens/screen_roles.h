#pragma once

#include "screens/screen_id.h"

// Roles a screen can take on besides the Screen operations; the screen
// manager looks for them when it builds a screen.
namespace screens {

// A screen that goes back to where it was opened from (the about page).
class ReturnsToScreen {
public:
    virtual ~ReturnsToScreen() = default;

    ScreenId returnScreen = ScreenId::Menu;
};

// The play screen: a level is started or resumed once the screen is built
// and sized.
class LevelRunner {
public:
    virtual ~LevelRunner() = default;

    virtual int startLevel() = 0;
    virtual int resumeLevel() = 0;
};

}  // namespace screens
