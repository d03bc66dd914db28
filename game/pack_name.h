#pragma once

#include <string_view>

namespace game {

// A pack name becomes part of a file path, so only a plain file name is
// accepted: not empty, no path separator, not "..", no NUL.
bool isPlainPackName(std::u16string_view name);

}  // namespace game
