#include "screens/play/game_screen.h"
#include "screens/screen_manager.h"

namespace screens {

namespace {

// Steps 0 to 3 explain, one text a tap; at step 4 the player looks for a
// difference; step 5 congratulates, and its tap ends the tutorial.
constexpr int kLookingStep = 4;
constexpr int kLastStep = 5;

}  // namespace

// True when the tap was the tutorial's; at step 4 it is a tap on the copies.
bool GameScreen::advanceTutorial() {
    if (game_->tutorialStep < kLookingStep) {
        game_->tutorialStep += 1;
        invalidateClient();
        update();
        return true;
    }
    if (game_->tutorialStep == kLastStep) {
        ScreenManager::instance()->switchTo(ScreenId::Menu, ScreenId::Menu);
        return true;
    }
    return false;
}

// The mark of the tutorial's one counted find has finished blinking.
void GameScreen::onMarkFinished(void* screen) {
    auto* self = static_cast<GameScreen*>(screen);
    if (self->game_ == nullptr || !self->game_->tutorial) {
        return;
    }
    self->game_->tutorialStep += 1;
    self->invalidateClient();
    self->update();
}

}  // namespace screens
