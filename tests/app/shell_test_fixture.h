#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../screens/recording_screen.h"
#include "app/main_window.h"
#include "platform/backend/headless_backend.h"
#include "screens/screen_manager.h"

namespace app {

// The program's window class on a fresh headless window system; the screen
// manager builds recording screens, so each test sees what reached a screen.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The main window, made through the real window procedure.
    platform::WindowHandle createMainWindow();

    std::vector<std::string> log;
    platform::HeadlessBackend* headless = nullptr;
};

}  // namespace app
