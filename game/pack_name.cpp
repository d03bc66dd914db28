#include "game/pack_name.h"

namespace game {

bool isPlainPackName(std::u16string_view name) {
    return !name.empty() && name != u".." &&
           name.find_first_of(u"/\\") == std::u16string_view::npos &&
           name.find(u'\0') == std::u16string_view::npos;
}

}  // namespace game
