/*
 * Defines the base screen's handlers, each of which ignores its arguments and returns 0, and its
 * destructor.
 */
#include "screens/screen.h"

namespace screens {

// The virtual destructor lets a std::unique_ptr<Screen> destroy any derived screen completely.
Screen::~Screen() = default;

int Screen::onCreate(int) {
    return 0;
}
int Screen::onPaint(gfx::DrawContext&, const gfx::Rect&) {
    return 0;
}
int Screen::onCommand(int, platform::WindowHandle) {
    return 0;
}
int Screen::onInitMenuPopup(std::uintptr_t, int) {
    return 0;
}
int Screen::onSize(int, int) {
    return 0;
}
int Screen::onTimer(std::uint32_t) {
    return 0;
}
int Screen::onKeyDown(std::uint32_t) {
    return 0;
}
int Screen::onKeyUp(std::uint32_t) {
    return 0;
}
int Screen::onStylusUp(std::uint32_t, int, int) {
    return 0;
}
int Screen::onStylusDown(std::uint32_t, int, int) {
    return 0;
}
int Screen::onStylusMove(std::uint32_t, int, int) {
    return 0;
}
int Screen::onVScroll(int, int, platform::WindowHandle) {
    return 0;
}
int Screen::onHScroll(int, int, platform::WindowHandle) {
    return 0;
}
int Screen::onActivate(int, bool, platform::WindowHandle) {
    return 0;
}
// By the header's rule, returning 0 here reports every notification as handled.
int Screen::onNotify(int, const platform::NotificationHeader*) {
    return 0;
}

}  // namespace screens
