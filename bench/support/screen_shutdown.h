#pragma once

#include "game/game_state.h"
#include "platform/backend/backend.h"
#include "platform/window/presentation.h"
#include "screens/screen_manager.h"

namespace bench_support {

// Ends a benchmark's in-process game: the screen and the game state go
// before the window system they use, as at the program's own shutdown.
inline void shutDownScreens() {
    screens::ScreenManager::destroy();
    game::GameState::destroyInstance();
    platform::resetWindowSystem();
    platform::installBackend(nullptr);
}

}  // namespace bench_support
