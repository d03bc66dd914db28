/*
 * Fills the menu's entries for the current page. Page 0 gets the five main texts. A pack page gets
 * the back entry, that page's slice of the pack names found, and a More entry when more packs
 * follow.
 */
#include "game/game_state.h"
#include "platform/shell/language.h"
#include "screens/menu/menu_screen.h"
#include "screens/menu/menu_texts.h"
#include "screens/menu/pack_pages.h"

namespace screens {

namespace {

// A missing text becomes an empty entry, so the five main entries keep the positions that
// activateSelection reads as MainEntry values.
std::u16string textOrEmpty(int id) {
    const char16_t* found = platform::text(id);
    return found ? std::u16string(found) : std::u16string();
}

}  // namespace

void MenuScreen::buildItems() {
    items.clear();
    if (packPage == 0) {
        for (const int id : {kNewGameText, kTutorialText, kPacksText, kAboutText, kQuitText}) {
            items.push_back(textOrEmpty(id));
        }
        return;
    }
    // The pack names are looked up again each time a pack page is built.
    game::GameState::findPacks(packNames);
    // Without its head entry a pack page shows nothing at all.
    const char16_t* head = platform::text(kBackToMenuText);
    if (head == nullptr) {
        // With items left empty, any activation on this page goes back to the main page.
        return;
    }
    items.emplace_back(head);
    const PackPageContents page = packPageContents(static_cast<int>(packNames.size()), packPage);
    for (int i = 0; i < page.count; ++i) {
        items.push_back(packNames[static_cast<std::size_t>(page.first + i)]);
    }
    if (page.hasMore) {
        items.emplace_back(kMorePacksEntry);
    }
}

bool MenuScreen::isMoreEntry(int index) const {
    // True only for the last entry, and only on a pack page that has more packs after it.
    return packPage > 0 && packPageContents(static_cast<int>(packNames.size()), packPage).hasMore &&
           index == static_cast<int>(items.size()) - 1;
}

}  // namespace screens
