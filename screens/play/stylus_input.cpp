#include "platform/shell/device.h"
#include "screens/play/game_screen.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

// Soft buttons take a press up to this far outside them.
constexpr int kButtonTolerance = 5;

gfx::Rect grown(const gfx::Rect& rect, int by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

}  // namespace

// The first rule that applies ends the press.
int GameScreen::onStylusDown(std::uint32_t, int x, int y) {
    if (game_ == nullptr) {
        return 0;
    }
    if (game_->phase == game::GamePhase::Paused) {
        tapPauseMenu(x, y);
        return 0;
    }
    if (game_->tutorial && game_->phase == game::GamePhase::Playing && advanceTutorial()) {
        return 0;
    }
    if (game_->phase == game::GamePhase::LevelOver) {
        // Only once the continue prompt blinks may the player go on.
        if (promptAnimation_.running()) {
            continueAfterLevel();
        }
        return 0;
    }
    if (!platform::isSmartphone() && pressSoftButton(x, y)) {
        return 0;
    }
    tapPicture(x, y);
    return 0;
}

// Shows the button pressed; it acts when the stylus comes up.
bool GameScreen::pressSoftButton(int x, int y) {
    if (rectContains(grown(menuButton_, kButtonTolerance), x, y)) {
        menuButtonDown_ = true;
        invalidate(menuButton_);
        update();
        return true;
    }
    if (rectContains(grown(hintButton_, kButtonTolerance), x, y)) {
        hintButtonDown_ = true;
        invalidate(hintButton_);
        update();
        return true;
    }
    return false;
}

// Where the stylus comes up does not matter: a pressed button acts wherever
// it is released.
int GameScreen::onStylusUp(std::uint32_t, int, int) {
    if (game_ == nullptr) {
        return 1;
    }
    if (game_->phase == game::GamePhase::Paused) {
        if (pauseItemChosen_) {
            pauseItemChosen_ = false;
            invalidate(pauseHighlight_);
            update();
            runPauseItem();
        }
        return 0;
    }
    if (game_->phase == game::GamePhase::LevelOver) {
        hintButtonDown_ = false;
        menuButtonDown_ = false;
        invalidate(hintButton_);
        invalidate(menuButton_);
        update();
        return 0;
    }
    if (hintButtonDown_) {
        releaseHintButton();
    } else if (menuButtonDown_) {
        releaseMenuButton();
    }
    return 0;
}

// A hint costs one of the game's hints and no time; with none left it only
// breaks the chain of quick finds.
void GameScreen::releaseHintButton() {
    hintButtonDown_ = false;
    const bool had = game_->hintsLeft != 0;
    if (had) {
        game_->hintsLeft -= 1;
    }
    game_->comboLength = 0;
    invalidate(hintButton_);
    update();
    if (had) {
        useHint();
    }
}

void GameScreen::releaseMenuButton() {
    menuButtonDown_ = false;
    invalidate(menuButton_);
    update();
    pause();
    update();
}

}  // namespace screens
