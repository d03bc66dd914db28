#pragma once

#include "game/game_state.h"

namespace screens {

// The points of a level's combos of one length: 200, 500, 1,500 or 5,000
// for each combo of length 2, 3, 4 or 5 made in it; 0 for any other length.
int comboBonus(const game::GameState& state, int length);

// Adds the level's time bonus (10 a second left) and combo bonuses to the
// game's points, which stop at 9,999,999.
void addLevelPoints(game::GameState& state);

}  // namespace screens
