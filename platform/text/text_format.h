#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

// One value for formatText: a text (null counts as empty) or a number.
using FormatArgument = std::variant<const char16_t*, int>;

// The game's printf-like formats: "%s" takes a text, "%d" a number in
// decimal, "%04X" a number as at least four upper-case hexadecimal digits,
// "%%" is a percent sign. The arguments are taken in order; a conversion
// whose argument is missing or of the other kind is left out. The result is
// cut to maximumLength characters, as the game's fixed buffers cut it.
std::u16string formatText(std::u16string_view format,
                          std::initializer_list<FormatArgument> arguments,
                          std::size_t maximumLength);

}  // namespace platform
