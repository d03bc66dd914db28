/*
 * Sets up and tears down the about screen's window. onCreate sizes the dialog to full screen, adds
 * the soft-key bar and shows the task bar, and the destructor undoes each of these. pageTop gives
 * the combined height of the logo, address and heading, under which the frame and view are placed.
 */
#include "screens/about/about_screen.h"

#include "platform/shell/dialog.h"
#include "platform/shell/full_screen.h"
#include "platform/shell/language.h"
#include "platform/shell/soft_key_bar.h"
#include "platform/window/screen_metrics.h"

namespace screens {

namespace {

constexpr std::uint16_t kSoftKeyMenu = 102;

}  // namespace

int AboutScreen::onCreate(int) {
    // A failed dialog set-up returns 1 before any soft-key bar is made.
    if (!platform::initDialog({platform::dialog_init::kFlagsValid, window,
                               platform::dialog_init::kSizeToFullScreen})) {
        return 1;
    }
    menuBar = platform::createSoftKeyBar(
        {window,
         platform::soft_key_bar::kFromMenuResource | platform::soft_key_bar::kNoInputPanelButton,
         kSoftKeyMenu, platform::languageModule()});
    // The task bar and input-panel button stay visible while the page is open; the destructor
    // hides them again.
    platform::setFullScreenMode(window, platform::full_screen::kShowTaskBar |
                                            platform::full_screen::kShowInputPanelButton |
                                            platform::full_screen::kShowStartIcon);
    return 0;
}

AboutScreen::~AboutScreen() {
    if (menuBar) {
        platform::destroyWindow(menuBar);
        menuBar = {};
    }
    // The main window is stretched back over the whole screen and the task bar hidden, reversing
    // what onCreate set.
    const platform::ScreenSize screen = platform::screenSize();
    platform::moveWindow(window, 0, 0, screen.width, screen.height, true);
    platform::setFullScreenMode(
        window, platform::full_screen::kHideTaskBar | platform::full_screen::kHideInputPanelButton);
    if (htmlView) {
        platform::destroyWindow(htmlView);
        htmlView = {};
        // Focus goes back to the main window so that key input still has a target once the view is
        // gone.
        platform::setFocus(window);
    }
}

int AboutScreen::pageTop() const {
    // The logo's stored height times its vertical scale, truncated: a height of 60 at scale 1.5
    // gives 90.
    const int logoHeight = static_cast<int>(logo.state.height * logo.state.scaleY);
    return logoHeight + addressRect.height + headingRect.height;
}

}  // namespace screens
