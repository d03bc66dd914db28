#pragma once

#include <string>

#include "game/game_state.h"

namespace game {

// One JSON object with every GameState field under its own name: arrays as
// arrays (levelOrder null when there is none), differences as
// [x, y, width, height], packModule as whether a pack is open.
std::string gameStateJson(const GameState& state);

}  // namespace game
