#pragma once

namespace screens {

// The language module's texts of the menu's entries, by id.
inline constexpr int kNewGameText = 101;  // also sizes the rows
inline constexpr int kTutorialText = 102;
inline constexpr int kPacksText = 103;
inline constexpr int kAboutText = 104;
inline constexpr int kQuitText = 105;
inline constexpr int kBackToMenuText = 110;  // heads every pack page

// The main page's entries, in the order of their texts above.
enum class MainEntry : int { NewGame = 0, Tutorial = 1, Packs = 2, About = 3, Quit = 4 };

// The last entry of a pack page that more packs follow.
inline constexpr char16_t kMorePacksEntry[] = u"...";

}  // namespace screens
