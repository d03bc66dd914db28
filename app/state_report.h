#pragma once

#include <string>

namespace app {

// One JSON object on one line: "screen" the current screen's id or null,
// "game" the game state, "seed" the random seed in use, "layout" what the
// current screen laid out.
std::string stateReport();

}  // namespace app
