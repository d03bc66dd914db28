/*
 * Routes the main window's messages to the current screen. Each handled message is unpacked from
 * wParam and lParam into plain values and passed to the matching Screen handler. If there is no
 * manager or no screen, the message is dropped. Create binds the manager to the window and opens
 * the menu, and destroy cancels boxes and ends the message loop. Unlisted messages go to the
 * default procedure.
 */
#include <cstdint>

#include "app/main_window.h"
#include "platform/shell/back_navigation.h"
#include "screens/screen_manager.h"

namespace app {

namespace {

// Message values carry two 16-bit fields: for 0x00500140, lowHalf gives 320 and highHalf gives 80.
int lowHalf(std::uintptr_t value) {
    return static_cast<int>(value & 0xFFFF);
}
int highHalf(std::uintptr_t value) {
    return static_cast<int>((value >> 16) & 0xFFFF);
}
// Reads the high half as signed, so 0xFFFF becomes -1 rather than 65535.
int signedHighHalf(std::uintptr_t value) {
    return static_cast<std::int16_t>((value >> 16) & 0xFFFF);
}
std::uintptr_t bits(platform::LParam value) {
    return static_cast<std::uintptr_t>(value);
}
// Only the low 32 bits of lParam become the handle.
platform::WindowHandle handleOf(platform::LParam value) {
    return platform::WindowHandle{static_cast<std::uint32_t>(value)};
}

screens::Screen* currentScreen() {
    screens::ScreenManager* manager = screens::ScreenManager::instance();
    return manager ? manager->currentScreen() : nullptr;
}

}  // namespace

platform::LResult windowProcedure(platform::WindowHandle window, std::uint32_t message,
                                  platform::WParam wParam, platform::LParam lParam) {
    namespace msg = platform::message;
    switch (message) {
        case msg::kCreate:
            if (screens::ScreenManager* manager = screens::ScreenManager::instance()) {
                manager->setWindow(window);
                manager->switchTo(screens::ScreenId::Menu, screens::ScreenId::Menu);
            }
            return 1;
        case msg::kDestroy:
            // Boxes still open over the window are cancelled before the loop is told to end.
            dismissPopups(window);
            platform::postQuitMessage(0);
            return 1;
        case msg::kSize: {
            const int width = lowHalf(bits(lParam));
            const int height = highHalf(bits(lParam));
            screens::Screen* screen = currentScreen();
            // Sizes with a zero side are not passed on, so a screen never lays out into an empty
            // area.
            if (width != 0 && height != 0 && screen) {
                screen->onSize(width, height);
            }
            return 1;
        }
        case msg::kActivate:
            if (screens::Screen* screen = currentScreen()) {
                // The high half counts as set only when it is exactly 1.
                screen->onActivate(lowHalf(wParam), highHalf(wParam) == 1, handleOf(lParam));
            }
            return 0;
        case msg::kPaint:
            return paintWindow(window);
        case msg::kNotify: {
            screens::Screen* screen = currentScreen();
            if (!screen) {
                return 1;
            }
            const int result =
                screen->onNotify(static_cast<int>(wParam),
                                 reinterpret_cast<const platform::NotificationHeader*>(lParam));
            // The screen's answer is inverted: non-zero is returned as 0, and zero as 1.
            return result != 0 ? 0 : 1;
        }
        case msg::kKeyDown:
            if (screens::Screen* screen = currentScreen()) {
                screen->onKeyDown(static_cast<std::uint32_t>(wParam));
            }
            return 0;
        case msg::kKeyUp:
            if (screens::Screen* screen = currentScreen()) {
                screen->onKeyUp(static_cast<std::uint32_t>(wParam));
            }
            // Escape is the device's Back key: the program goes to the
            // background, whether or not a screen took the key.
            if (wParam == platform::key::kEscape) {
                platform::navigateBack();
            }
            return 0;
        case msg::kCommand:
            if (screens::Screen* screen = currentScreen()) {
                // Only the low half of wParam reaches the screen; the high half is dropped.
                screen->onCommand(lowHalf(wParam), handleOf(lParam));
            }
            return 0;
        case msg::kTimer:
            if (screens::Screen* screen = currentScreen()) {
                screen->onTimer(static_cast<std::uint32_t>(wParam));
            }
            return 0;
        case msg::kHorizontalScroll:
            if (screens::Screen* screen = currentScreen()) {
                // The position half is read signed, unlike the other halves.
                screen->onHScroll(lowHalf(wParam), signedHighHalf(wParam), handleOf(lParam));
            }
            return 1;
        case msg::kVerticalScroll:
            if (screens::Screen* screen = currentScreen()) {
                screen->onVScroll(lowHalf(wParam), signedHighHalf(wParam), handleOf(lParam));
            }
            return 1;
        case msg::kInitMenuPopup:
            if (screens::Screen* screen = currentScreen()) {
                // wParam is passed whole, but only the low half of lParam.
                screen->onInitMenuPopup(wParam, lowHalf(bits(lParam)));
            }
            return 0;
        case msg::kMouseMove:
            if (screens::Screen* screen = currentScreen()) {
                // Coordinates are read as unsigned halves, x low and y high, each 0 to 65535. This
                // is the same range the script parser accepts for points.
                screen->onStylusMove(static_cast<std::uint32_t>(wParam), lowHalf(bits(lParam)),
                                     highHalf(bits(lParam)));
            }
            return 0;
        case msg::kLeftButtonDown:
            if (screens::Screen* screen = currentScreen()) {
                screen->onStylusDown(static_cast<std::uint32_t>(wParam), lowHalf(bits(lParam)),
                                     highHalf(bits(lParam)));
            }
            return 0;
        case msg::kLeftButtonUp:
            if (screens::Screen* screen = currentScreen()) {
                screen->onStylusUp(static_cast<std::uint32_t>(wParam), lowHalf(bits(lParam)),
                                   highHalf(bits(lParam)));
            }
            return 0;
        default:
            return platform::defaultWindowProcedure(window, message, wParam, lParam);
    }
}

}  // namespace app
