/*
 * Builds a fresh headless window system per test and creates the program's main window through it.
 * SetUp installs the backend before registering the window class, and it destroys the screen
 * manager so that the next instance() uses the recording factory. TearDown undoes these steps.
 */
#include "shell_test_fixture.h"

#include "platform/window/presentation.h"

namespace app {

void ShellTest::SetUp() {
    platform::resetWindowSystem();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    screens::ScreenManager::destroy();
    // Each recording screen logs to the shared log with its screen id as an int, so entries read
    // like "0 construct".
    screens::ScreenManager::instance()->setScreenFactory([this](screens::ScreenId id) {
        return std::make_unique<screens::RecordingScreen>(log, static_cast<int>(id));
    });
    ASSERT_TRUE(platform::registerWindowClass(kWindowClass, windowProcedure));
}

void ShellTest::TearDown() {
    screens::ScreenManager::destroy();
    platform::resetWindowSystem();
    platform::installBackend(nullptr);
}

platform::WindowHandle ShellTest::createMainWindow() {
    platform::WindowDescription description;
    description.className = std::string(kWindowClass);
    description.title = std::u16string(kWindowTitle);
    description.style = platform::style::kVisible;
    description.width = 240;
    description.height = 320;
    return platform::createWindow(description);
}

}  // namespace app
