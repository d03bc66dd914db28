#pragma once

#include <string>
#include <vector>

#include "game/pack_credits.h"

namespace screens {

// The about page's HTML, in the pieces the view is sent one after another:
// the opening, the page's colours, a paragraph about the game and its
// maker, one about more packs, and, when the open pack credits its
// pictures, a credits paragraph and a list with one item per credited work.
std::vector<std::u16string> aboutPagePieces(const std::vector<game::Credit>& credits);

}  // namespace screens
