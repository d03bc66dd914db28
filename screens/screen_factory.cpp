#include "screens/screen_factory.h"

#include "screens/about/about_screen.h"
#include "screens/menu/menu_screen.h"
#include "screens/placeholder_screen.h"
#include "screens/play/game_screen.h"
#include "screens/scores/scores_screen.h"

namespace screens {

// FIXME: each screen replaces the plain placeholder on its own line as it is
// built; until then its id shows one colour.
std::unique_ptr<Screen> createScreen(ScreenId id) {
    switch (id) {
        case ScreenId::Menu:
            return std::make_unique<MenuScreen>();
        case ScreenId::NewGame:
        case ScreenId::Tutorial:
        case ScreenId::ResumeGame:
            return std::make_unique<GameScreen>();
        case ScreenId::About:
            return std::make_unique<AboutScreen>();
        case ScreenId::Scores:
            return std::make_unique<ScoresScreen>();
    }
    return nullptr;
}

}  // namespace screens
