/*
 * Carries out the chosen menu entry. On the main page the selection is read as a MainEntry: it
 * switches screens through the ScreenManager, opens the first pack page, or quits. On a pack page,
 * entry 0 or an empty list leads back to the main page, and the last entry may open the next page.
 * Any other entry selects a pack and returns to the main page. showPage resets the selection, then
 * rebuilds and repaints the list for the new page.
 */
#include "game/game_state.h"
#include "platform/window/window_system.h"
#include "screens/menu/menu_layout.h"
#include "screens/menu/menu_screen.h"
#include "screens/menu/menu_texts.h"
#include "screens/menu/pack_pages.h"
#include "screens/screen_manager.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

// Does nothing when no ScreenManager instance exists.
void switchScreen(ScreenId id, ScreenId returnId) {
    if (ScreenManager* manager = ScreenManager::instance()) {
        manager->switchTo(id, returnId);
    }
}

}  // namespace

void MenuScreen::activateSelection() {
    if (packPage == 0) {
        switch (static_cast<MainEntry>(selection)) {
            case MainEntry::NewGame:
                switchScreen(ScreenId::NewGame, ScreenId::Menu);
                return;
            case MainEntry::Tutorial:
                switchScreen(ScreenId::Tutorial, ScreenId::Menu);
                return;
            case MainEntry::Packs:
                showPage(1);
                return;
            case MainEntry::About:
                switchScreen(ScreenId::About, ScreenId::Menu);
                return;
            case MainEntry::Quit:
                platform::postQuitMessage(0);
                return;
        }
        return;
    }
    // Entry 0 of a pack page is the back entry; an empty list means the page's head text was
    // missing.
    if (selection == 0 || items.empty()) {
        showPage(0);
        return;
    }
    if (isMoreEntry(selection)) {
        showPage(packPage + 1);
        return;
    }
    const PackPageContents page = packPageContents(static_cast<int>(packNames.size()), packPage);
    // Subtracts one for the back entry at the top: with page.first 8 and selection 3, pack 8 + 3 -
    // 1 = 10 is chosen.
    const int pack = page.first + selection - 1;
    // An index past the list selects nothing, and the menu still returns to the main page.
    if (pack < static_cast<int>(packNames.size())) {
        if (game::GameState* game = game::GameState::existingInstance()) {
            // A copy: the list is not to be read from while the pack changes.
            game->selectPack(std::u16string(packNames[static_cast<std::size_t>(pack)]));
        }
    }
    showPage(0);
}

void MenuScreen::showPage(int page) {
    packPage = page;
    selection = 0;
    // The old list area is marked before the rebuild and the new one after it. The number of
    // entries, and so the list's height, can change between pages.
    invalidateRect(listRepaintRect(listRect), window);
    buildItems();
    layoutList();
    invalidateRect(listRepaintRect(listRect), window);
    platform::updateWindow(window);
}

}  // namespace screens
