#include "app/program.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "app/main_window.h"
#include "game/game_state.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/full_screen.h"
#include "platform/shell/instance_lock.h"
#include "platform/shell/language.h"
#include "platform/window/screen_metrics.h"
#include "platform/window/window_system.h"
#include "screens/screen_manager.h"

namespace app {

namespace {

constexpr int kCannotStart = 1;

void runMessageLoop() {
    platform::Message message;
    while (platform::getMessage(message)) {
        platform::translateMessage(message);
        platform::dispatchMessage(message);
    }
}

// Each step undoes only what exists. The main window is not destroyed here:
// when a menu's quit entry ended the loop it still exists, and goes with the
// process.
void shutDown() {
    platform::unregisterWindowClass(kWindowClass);
    screens::ScreenManager::destroy();
    // Saves the settings and the high-score table.
    game::GameState::destroyInstance();
}

void reportMissingLanguageModule() {
    const std::uint16_t language = platform::languageId();
    const std::string wanted = platform::languageModuleFileName(language);
    const std::string fallback = platform::languageModuleFileName(0x0409);
    std::fprintf(stderr, "tandrel: cannot start: no readable language module (%s%s%s) in %s\n",
                 wanted.c_str(), wanted == fallback ? "" : " or ",
                 wanted == fallback ? "" : fallback.c_str(), platform::programFolder().c_str());
}

}  // namespace

void raiseRunningWindow() {
    const platform::WindowHandle main = platform::findWindow(kWindowClass, kWindowTitle);
    if (!main) {
        return;
    }
    if (const platform::WindowHandle popup = findActivePopup(main)) {
        platform::setForegroundWindow(popup);
    }
}

int runProgram() {
    // The program's own resources are compiled into it, so there is no
    // instance handle to keep, and no language module is loaded yet.
    std::error_code lockError;
    const auto lock = platform::InstanceLock::create(platform::settingsFolder(), lockError);
    if (!lock) {
        // Without the lock another copy may be using the same settings, so
        // this one plays without writing them.
        std::fprintf(stderr,
                     "tandrel: cannot use the settings folder %s (%s); the pack choice and high "
                     "scores will not be kept\n",
                     platform::settingsFolder().c_str(), lockError.message().c_str());
        platform::setSettingsReadOnly(true);
    } else if (lock->alreadyRunning()) {
        // The running copy finds its own topmost window; this copy cannot see it.
        [[maybe_unused]] const bool asked = lock->askRunningCopyToRaise();
        return 0;
    } else {
        [[maybe_unused]] const bool listening = lock->listenForRaiseRequests(raiseRunningWindow);
        // Holding the lock makes this copy the settings' only writer, so any
        // temporary file there is what a killed save left.
        platform::removeLeftoverSettingsFiles();
    }

    if (game::GameState::instance() == nullptr) {
        shutDown();
        return 0;
    }
    // The desktop has no common controls to initialise.
    // Every text comes from the language module: without one there is
    // nothing to show in the window, so the reason goes to standard error.
    if (!platform::loadLanguageModule()) {
        reportMissingLanguageModule();
        shutDown();
        return kCannotStart;
    }

    if (!platform::registerWindowClass(kWindowClass, windowProcedure)) {
        shutDown();
        return 0;
    }
    const platform::ScreenSize screen = platform::screenSize();
    platform::WindowDescription description;
    description.className = std::string(kWindowClass);
    description.title = std::u16string(kWindowTitle);
    description.style =
        platform::style::kVisible | platform::style::kClipSiblings | platform::style::kClipChildren;
    description.width = screen.width;
    description.height = screen.height;
    const platform::WindowHandle window = platform::createWindow(description);
    platform::setFullScreenMode(
        window, platform::full_screen::kHideTaskBar | platform::full_screen::kHideInputPanelButton);
    if (window) {
        runMessageLoop();
    }
    shutDown();
    return 0;
}

}  // namespace app
