#pragma once

#include <string>
#include <string_view>

namespace game {

// A UTF-8 text as a JSON string: in quotes, with quotes and backslashes
// escaped and control characters written as \u00XX.
std::string jsonQuoted(std::string_view utf8);

}  // namespace game
