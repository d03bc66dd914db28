/*
 * Gives tests a Screen that records rather than acts: each override appends one entry, prefixed by
 * the screen's tag and a space, to a log vector that the caller owns, and returns 77. The
 * constructor and destructor log too, so one log shows when a screen was built, which handler a
 * message reached and with which arguments, and when the screen was destroyed, all in the order
 * these happened. Only onNotify returns a value the test can choose, through notifyResult. Only a
 * reference to the log is kept, so the log must outlive every screen that writes to it.
 */
#pragma once

#include <string>
#include <vector>

#include "screens/screen.h"
#include "screens/screen_id.h"
#include "screens/screen_roles.h"

namespace screens {

// A screen that writes every call it receives, with its arguments, to a
// shared log, so tests can check which operation a message reached.
class RecordingScreen : public Screen, public ReturnsToScreen, public LevelRunner {
public:
    // The tag starts every entry, so entries from an old and a new screen in one log can be told
    // apart; for example, tag 2 gives "2 construct".
    RecordingScreen(std::vector<std::string>& log, int tag) : log_(log), tag_(tag) {
        write("construct");
    }
    ~RecordingScreen() override { write("destroy"); }

    // Also logs the inherited window's id and returnScreen as an int, as they are when onCreate
    // runs, so a test can check what was set before this call.
    int onCreate(int reserved) override {
        return write("onCreate " + str(reserved) + " window " + str(window.id) + " return " +
                     str(static_cast<int>(returnScreen)));
    }
    // Logs the area as x, y, width and height, and whether the draw context reports an owner
    // window.
    int onPaint(gfx::DrawContext& context, const gfx::Rect& area) override {
        return write("onPaint " + str(area.x) + " " + str(area.y) + " " + str(area.width) + " " +
                     str(area.height) + (context.ownerWindow() ? " owned" : " unowned"));
    }
    int onCommand(int id, platform::WindowHandle control) override {
        return write("onCommand " + str(id) + " " + str(static_cast<int>(control.id)));
    }
    int onInitMenuPopup(std::uintptr_t menu, int position) override {
        return write("onInitMenuPopup " + str(static_cast<long long>(menu)) + " " + str(position));
    }
    int onSize(int width, int height) override {
        return write("onSize " + str(width) + " " + str(height) + " return " +
                     str(static_cast<int>(returnScreen)));
    }
    int onTimer(std::uint32_t id) override { return write("onTimer " + str(id)); }
    int onKeyDown(std::uint32_t key) override { return write("onKeyDown " + str(key)); }
    int onKeyUp(std::uint32_t key) override { return write("onKeyUp " + str(key)); }
    int onStylusUp(std::uint32_t flags, int x, int y) override {
        return write("onStylusUp " + str(flags) + " " + str(x) + " " + str(y));
    }
    int onStylusDown(std::uint32_t flags, int x, int y) override {
        return write("onStylusDown " + str(flags) + " " + str(x) + " " + str(y));
    }
    int onStylusMove(std::uint32_t flags, int x, int y) override {
        return write("onStylusMove " + str(flags) + " " + str(x) + " " + str(y));
    }
    int onVScroll(int code, int position, platform::WindowHandle bar) override {
        return write("onVScroll " + str(code) + " " + str(position) + " " + str(bar.id));
    }
    int onHScroll(int code, int position, platform::WindowHandle bar) override {
        return write("onHScroll " + str(code) + " " + str(position) + " " + str(bar.id));
    }
    int onActivate(int state, bool minimized, platform::WindowHandle other) override {
        return write("onActivate " + str(state) + " " + str(minimized ? 1 : 0) + " " +
                     str(other.id));
    }
    // Unlike the other handlers, the result is notifyResult and not write's 77; a null header is
    // logged as code 0.
    int onNotify(int id, const platform::NotificationHeader* header) override {
        write("onNotify " + str(id) + " " + str(header ? header->code : 0u));
        return notifyResult;
    }
    int startLevel() override { return write("startLevel"); }
    int resumeLevel() override { return write("resumeLevel"); }

    // Result of onNotify, public so a test can change it before sending a notification.
    int notifyResult = 1;

private:
    // Any number passed here goes through std::to_string, so T must be a type it accepts.
    template <typename T>
    static std::string str(T value) {
        return std::to_string(value);
    }
    // Every entry gets the tag and one space in front; for example, tag 1 and "destroy" give "1
    // destroy".
    int write(const std::string& entry) {
        log_.push_back(str(tag_) + " " + entry);
        return 77;  // results other than onNotify's must be ignored
    }

    // A reference: the vector belongs to the test and must still exist when the destructor writes
    // its last entry.
    std::vector<std::string>& log_;
    int tag_;
};

}  // namespace screens
