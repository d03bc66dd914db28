#include "screens/scores/scores_screen.h"

#include <utility>

#include "screens/activate_full_screen.h"
#include "screens/screen_manager.h"

namespace screens {

namespace {

// The switch destroys the screen that asks for it: return at once.
void backToMenu() {
    if (ScreenManager* manager = ScreenManager::instance()) {
        manager->switchTo(ScreenId::Menu, ScreenId::Menu);
    }
}

}  // namespace

int ScoresScreen::onKeyDown(std::uint32_t) {
    backToMenu();
    return 0;
}

int ScoresScreen::onStylusDown(std::uint32_t, int, int) {
    backToMenu();
    return 0;
}

int ScoresScreen::onActivate(int state, bool minimized, platform::WindowHandle other) {
    return activateFullScreen(state, minimized, other);
}

void ScoresScreen::describeLayout(LayoutFields& fields) const {
    fields.add("listRect", listRect);
    fields.add("titleRect",
               gfx::Rect{title.state.x, title.state.y, title.state.width, title.state.height});
    fields.add("rowCount", rowCount);
    const int rowHeight = rowCount > 0 ? listRect.height / rowCount : 0;
    // The cells of the first row, where every paint starts them.
    for (const auto& [name, cell] :
         {std::pair{"rankColumn", rankColumn}, std::pair{"levelColumn", levelColumn},
          std::pair{"pointsColumn", pointsColumn}}) {
        fields.add(name, gfx::Rect{cell.x, listRect.y, cell.width, rowHeight});
    }
    fields.add("highlightedRow", highlightedRow());
}

}  // namespace screens
