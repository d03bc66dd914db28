#pragma once

namespace screens {

// The numbers by which screens are asked for.
enum class ScreenId : int {
    Menu = 0,
    NewGame = 1,
    About = 2,
    Scores = 3,
    Tutorial = 4,
    ResumeGame = 5,
};

constexpr bool isKnownScreenId(ScreenId id) {
    return static_cast<int>(id) >= 0 && static_cast<int>(id) <= 5;
}

}  // namespace screens
