#include <algorithm>

#include "screens/play/game_screen.h"
#include "screens/play/scoring.h"
#include "screens/screen_manager.h"

namespace screens {

namespace {

constexpr int kLeastTimeLeft = 2;

}  // namespace

// One second of the level: time never falls below 2, and reaching 2 with a
// difference still to find loses the level. (The display is kept awake by
// the platform while the countdown runs; no key press is ever faked.)
void GameScreen::countdownTick() {
    invalidate(timeBarArea());
    game_->timeLeft = std::max(game_->timeLeft - 1, kLeastTimeLeft);
    if (game_->timeLeft < 3 && game_->foundCount < kMarks) {
        endLevel(false);
    }
    tickCount_ += 1;
}

void GameScreen::endLevel(bool won) {
    if (game_ == nullptr) {
        return;
    }
    game_->setPhase(game::GamePhase::LevelOver);
    game_->levelWon = won;
    // The chain in progress counts.
    const int length = game_->comboLength;
    if (length >= 2 && length <= 5) {
        game_->comboCounts[static_cast<std::size_t>(length - 2)] += 1;
    }
    countdownTimer_.release();
    updateDisplayAwake();
    // Stopped found marks stay in their final colours; miss marks vanish.
    comboAnimation_.stop();
    for (int k = 0; k < kMarks; ++k) {
        missMarks_[static_cast<std::size_t>(k)].stop();
        foundMarks_[static_cast<std::size_t>(k)].stop();
    }
    if (won) {
        wonAnimation_.start();
    } else {
        lostAnimation_.start();
    }
    invalidateClient();
}

// A level is won when the fifth find's mark has finished blinking, not at
// the fifth tap.
void GameScreen::onLastMarkFinished(void* screen) {
    static_cast<GameScreen*>(screen)->endLevel(true);
}

// The panel showed what continuing adds; a won level leads to the next, a
// lost one ends the game, whose result goes into the high-score table.
void GameScreen::continueAfterLevel() {
    addLevelPoints(*game_);
    if (game_->levelWon) {
        goToNextLevel();
        return;
    }
    game_->recordScore();
    ScreenManager::instance()->switchTo(ScreenId::Scores, ScreenId::Menu);
}

}  // namespace screens
