#include <utility>

#include "platform/window/window_system.h"
#include "screens/play/game_screen.h"
#include "screens/screen_manager.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

enum PauseItem : int { kResume = 0, kMainMenu = 1, kAbout = 2, kQuit = 3 };

}  // namespace

// Callers other than the deactivation paint at once after it.
void GameScreen::pause() {
    game_->setPhase(game::GamePhase::Paused);
    updateDisplayAwake();
    invalidateClient();
}

// A tap on a row chooses it; the item runs when the stylus comes up.
void GameScreen::tapPauseMenu(int x, int y) {
    if (pauseItemChosen_ || !rectContains(pauseBox_, x, y)) {
        return;
    }
    invalidate(pauseHighlight_);
    if (pauseBox_.height != 0) {
        pauseSelection_ = static_cast<int>(4u * static_cast<unsigned>(y - pauseBox_.y) /
                                           static_cast<unsigned>(pauseBox_.height));
    }
    pauseItemChosen_ = true;
    updatePauseHighlight();
    invalidate(pauseHighlight_);
    update();
}

// Up and down move the selection round the four items; the action key
// chooses it, and the item runs when the key comes up.
void GameScreen::pauseMenuKey(std::uint32_t key) {
    if (pauseItemChosen_) {
        return;
    }
    invalidate(pauseHighlight_);
    if (key == platform::key::kDown) {
        pauseSelection_ = (pauseSelection_ + 1) % kPauseItems;
        updatePauseHighlight();
    } else if (key == platform::key::kUp) {
        pauseSelection_ = pauseSelection_ == 0 ? kPauseItems - 1 : pauseSelection_ - 1;
        updatePauseHighlight();
    } else if (key == platform::key::kAction) {
        pauseItemChosen_ = true;
    }
    invalidate(pauseHighlight_);
    update();
}

// Items other than resume switch screens or end the program; a switch
// destroys this screen, so nothing is touched after it.
void GameScreen::runPauseItem() {
    switch (pauseSelection_) {
        case kResume:
            if (game_->phase != game_->previousPhase) {
                std::swap(game_->phase, game_->previousPhase);
            }
            updateDisplayAwake();
            invalidateClient();
            update();
            return;
        case kMainMenu:
            ScreenManager::instance()->switchTo(ScreenId::Menu, ScreenId::Menu);
            return;
        case kAbout:
            ScreenManager::instance()->switchTo(
                ScreenId::About, game_->tutorial ? ScreenId::Tutorial : ScreenId::ResumeGame);
            return;
        case kQuit:
            platform::postQuitMessage(0);
            return;
        default:
            return;
    }
}

}  // namespace screens
