#pragma once

// Who made the game, as its screens show it (the menu's footer, the about
// page): settings of the program, kept here rather than in the drawing code
// that shows them.
// FIXME: the maker has no web site of its own yet; a reserved example
// address stands in until there is one.
namespace screens::maker {

inline constexpr char16_t kWebAddress[] = u"www.varnoth.example";
inline constexpr char16_t kYear[] = u"2026";

}  // namespace screens::maker
