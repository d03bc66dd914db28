#pragma once

// Who made the game, as its screens show it: settings of the program, kept
// here rather than in the drawing code that shows them.
namespace screens::maker {

inline constexpr char16_t kWebAddress[] = u"www.varnoth.example";
inline constexpr char16_t kYear[] = u"2025";

}  // namespace screens::maker
