#pragma once

#include <cstdint>

namespace platform {

// The game's virtual-key code for an SDL key code, or 0 for a key the game
// does not use.
std::uint32_t virtualKeyOfSdlKey(std::int32_t sdlKey);
// The same for an SDL game-controller button.
std::uint32_t virtualKeyOfControllerButton(int button);

}  // namespace platform
