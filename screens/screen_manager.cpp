/*
 * Keeps the single screen manager in a function-local static and swaps screens on request.
 * switchTo destroys the current screen and sets the game state's tutorial flag from the requested
 * id. It then builds the new screen through the factory and gives it the window. It creates and
 * sizes the screen, starts or resumes a level on a play screen, and repaints the whole window.
 */
#include "screens/screen_manager.h"

#include <new>

#include "game/game_state.h"
#include "platform/shell/memory_reuse.h"
#include "platform/window/window_system.h"
#include "screens/screen_factory.h"
#include "screens/screen_roles.h"

namespace screens {

namespace {

std::unique_ptr<ScreenManager>& theManager() {
    static std::unique_ptr<ScreenManager> manager;
    return manager;
}

}  // namespace

ScreenManager::ScreenManager() : factory_(createScreen) {}

ScreenManager::~ScreenManager() {
    currentScreen_.reset();
}

ScreenManager* ScreenManager::instance() {
    auto& manager = theManager();
    if (!manager) {
        // A failed nothrow allocation leaves the pointer null, so the next call tries again.
        manager.reset(new (std::nothrow) ScreenManager());
    }
    return manager.get();
}

void ScreenManager::destroy() {
    theManager().reset();
}

int ScreenManager::switchTo(ScreenId id, ScreenId returnId) {
    // The old screen is destroyed first, even when no window is set and nothing replaces it.
    currentScreen_.reset();
    if (!window_) {
        return 0;
    }
    // The game screen reads the flag while it is being built.
    if (game::GameState* game = game::GameState::existingInstance()) {
        if (id == ScreenId::NewGame || id == ScreenId::ResumeGame) {
            game->tutorial = false;
        } else if (id == ScreenId::Tutorial) {
            game->tutorial = true;
        }
    }
    // An unknown id leaves no current screen and skips the repaint.
    if (!isKnownScreenId(id)) {
        return 0;
    }
    currentScreen_ = factory_ ? factory_(id) : nullptr;
    // The id is stored even when the factory makes nothing; currentScreenId then reports none.
    currentId_ = id;
    if (Screen* screen = currentScreen_.get()) {
        screen->window = window_;
        screen->onCreate(0);
        if (id == ScreenId::About) {
            // returnId reaches only an About screen that takes the ReturnsToScreen role.
            if (auto* about = dynamic_cast<ReturnsToScreen*>(screen)) {
                about->returnScreen = returnId;
            }
        }
        const platform::EdgeRect client = platform::clientRect(window_);
        // Sizing comes before a level is started or resumed, so the level sees the screen's final
        // layout.
        screen->onSize(client.right - client.left, client.bottom - client.top);
        if (auto* game = dynamic_cast<LevelRunner*>(screen)) {
            if (id == ScreenId::NewGame || id == ScreenId::Tutorial) {
                game->startLevel();
            } else if (id == ScreenId::ResumeGame) {
                game->resumeLevel();
            }
        }
    }
    platform::invalidateRect(window_, nullptr);
    platform::updateWindow(window_);
    platform::returnMemoryNotReused();
    return 0;
}

}  // namespace screens
