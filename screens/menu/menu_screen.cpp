/*
 * Handles the menu screen's lifetime and its simple events. Construction ends any running game and
 * creation sizes the fonts. Title-timer ticks advance the logo animation and repaint at once, and
 * activation goes through the shared full-screen handling. describeLayout reports the list's state
 * as named fields, with texts turned into UTF-8.
 */
#include "screens/menu/menu_screen.h"

#include "game/game_state.h"
#include "platform/text/utf8.h"
#include "platform/window/window_system.h"
#include "screens/activate_full_screen.h"

namespace screens {

namespace {

constexpr int kItemPoints = 10;
constexpr int kFooterPoints = 9;

// A text that fails UTF-16 to UTF-8 conversion becomes an empty string, so the output keeps one
// entry per input and the indices still match.
std::vector<std::string> utf8Texts(const std::vector<std::u16string>& texts) {
    std::vector<std::string> converted;
    converted.reserve(texts.size());
    for (const std::u16string& text : texts) {
        converted.push_back(platform::utf16ToUtf8(text).value_or(std::string()));
    }
    return converted;
}

}  // namespace

MenuScreen::MenuScreen() {
    if (game::GameState* game = game::GameState::existingInstance()) {
        game->resetGame();
    }
}

// The title's stop callback would reach into this screen while it goes away.
MenuScreen::~MenuScreen() {
    titleAnimation.stopCallback = nullptr;
    titleAnimation.clear();
}

int MenuScreen::onCreate(int) {
    sizeFonts();
    return 0;
}

// Point sizes follow the window's resolution, which follows its size.
void MenuScreen::sizeFonts() {
    // Both fonts end up bold and antialiased; only their point sizes differ, 10 for the entries
    // and 9 for the footer.
    itemFont.setPointSize(kItemPoints);
    footerFont.setPointSize(kFooterPoints);
    for (gfx::Font* font : {&itemFont, &footerFont}) {
        font->bold = true;
        font->antialiased = true;
    }
}

int MenuScreen::onTimer(std::uint32_t timerId) {
    // Timer ids other than the title's are ignored; updateWindow flushes the pending repaint
    // straight away.
    if (timerId == titleTimer.id()) {
        titleAnimation.tick();
        platform::updateWindow(window);
    }
    return 0;
}

int MenuScreen::onActivate(int state, bool minimized, platform::WindowHandle other) {
    return activateFullScreen(state, minimized, other);
}

void MenuScreen::describeLayout(LayoutFields& fields) const {
    fields.add("listVisible", listVisible);
    fields.add("items", utf8Texts(items));
    fields.add("selection", selection);
    fields.add("packPage", packPage);
    fields.add("pressed", pressed);
    fields.add("listRect", listRect);
    fields.add("highlightRect", highlightRect);
    fields.add("lineHeight", lineHeight);
    fields.add("packNames", utf8Texts(packNames));
}

}  // namespace screens
