#include <algorithm>

#include "platform/shell/device.h"
#include "platform/window/window_system.h"
#include "screens/play/game_screen.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

constexpr int kFirstCursorStep = 2;
constexpr int kLastCursorStep = 8;

}  // namespace

int GameScreen::onKeyDown(std::uint32_t key) {
    if (game_ == nullptr) {
        return 0;
    }
    if (game_->phase == game::GamePhase::Paused) {
        pauseMenuKey(key);
        return 0;
    }
    if (game_->phase == game::GamePhase::LevelOver) {
        if (key == platform::key::kAction && promptAnimation_.running()) {
            continueAfterLevel();
        }
        return 0;
    }
    if (!platform::aimsWithCursor()) {
        if (key == platform::key::kAction) {
            menuButtonDown_ = false;
            pause();
            update();
        }
        return 0;
    }
    // Aiming (keys only, or the gamepad): the action key taps at the cursor's
    // centre, when that lies on a copy, and the direction keys move the cursor.
    if (key == platform::key::kAction) {
        const int x = cursor_.x + cursor_.width / 2;
        const int y = cursor_.y + cursor_.height / 2;
        if (rectContains(copyRect(Copy::Top), x, y) || rectContains(copyRect(Copy::Bottom), x, y)) {
            onStylusDown(0, x, y);
        }
        return 0;
    }
    moveCursor(key);
    return 0;
}

// Held keys repeat, so the cursor speeds up from 2 to 8 pixels a step (on
// wide copies that many times the cursor's scale). It keeps to the copies'
// width, and from the top copy's top to the bottom of the client, over the
// band.
void GameScreen::moveCursor(std::uint32_t key) {
    const int step = cursorStep_ * cursorScale();
    int dx = 0;
    int dy = 0;
    switch (key) {
        case platform::key::kLeft:
            dx = -step;
            break;
        case platform::key::kRight:
            dx = step;
            break;
        case platform::key::kUp:
            dy = -step;
            break;
        case platform::key::kDown:
            dy = step;
            break;
        default:
            return;
    }
    invalidate(cursor_);
    cursor_.x = std::min(std::max(cursor_.x + dx, pictureLeft_),
                         pictureLeft_ + shownWidth_ - cursor_.width);
    cursor_.y = std::min(std::max(cursor_.y + dy, pictureTop_), clientHeight_ - cursor_.height);
    invalidate(cursor_);
    update();
    cursorStep_ = std::min(cursorStep_ + 1, kLastCursorStep);
}

int GameScreen::onKeyUp(std::uint32_t key) {
    cursorStep_ = kFirstCursorStep;
    if (game_ == nullptr) {
        return 0;
    }
    if (game_->phase == game::GamePhase::Paused) {
        if (key == platform::key::kAction && pauseItemChosen_) {
            pauseItemChosen_ = false;
            invalidate(pauseHighlight_);
            update();
            runPauseItem();
        }
        return 0;
    }
    if (key == platform::key::kLeftSoftKey) {
        if (game_->phase == game::GamePhase::LevelOver) {
            // The level-over panel uses no hint.
            hintButtonDown_ = false;
            invalidate(hintButton_);
            update();
        } else {
            releaseHintButton();
        }
    } else if (key == platform::key::kRightSoftKey) {
        releaseMenuButton();
    }
    return 0;
}

}  // namespace screens
