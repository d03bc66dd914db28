#pragma once

namespace game {

// Where the current game stands; the numbers are those the screens store.
enum class GamePhase : int {
    Idle = 0,       // no level is being played
    Playing = 1,    // a level is running
    Paused = 2,     // the pause menu is shown or the window lost the activation
    LevelOver = 3,  // the level has ended; the result panel is shown
};

}  // namespace game
