#include "screens/screen_factory.h"

#include "screens/placeholder_screen.h"

namespace screens {

// FIXME: the menu, play, about and scores screens replace the plain
// placeholder here as they are built; until then every id shows one colour.
std::unique_ptr<Screen> createScreen(ScreenId id) {
    return std::make_unique<PlaceholderScreen>(id);
}

}  // namespace screens
