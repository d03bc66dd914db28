#include "gfx/rect.h"
#include "platform/shell/display_awake.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

constexpr int kCountdownPeriod = 1000;
constexpr int kTapTolerance = 2;

gfx::Rect clipped(const gfx::Rect& rect, const gfx::Rect& bounds) {
    gfx::Rect result;
    gfx::intersectRects(rect, bounds, result);
    return result;
}

}  // namespace

gfx::Rect GameScreen::differenceRect(int difference, Copy copy) const {
    if (sourceWidth_ <= 0 || sourceHeight_ <= 0) {
        return {};
    }
    const game::Difference& d = game_->differences[static_cast<std::size_t>(difference)];
    const auto across = [&](int value) {
        return static_cast<int>(static_cast<long long>(value) * shownWidth_ / sourceWidth_);
    };
    const auto down = [&](int value) {
        return static_cast<int>(static_cast<long long>(value) * shownHeight_ / sourceHeight_);
    };
    const int top = copyRect(copy).y;
    return {pictureLeft_ + across(d.x) - kTapTolerance, top + down(d.y) - kTapTolerance,
            across(d.width) + 2 * kTapTolerance, down(d.height) + 2 * kTapTolerance};
}

int GameScreen::startLevel() {
    if (game_ == nullptr || !game_->packModule) {
        return 0;
    }
    // The marks of the previous level disappear.
    for (anim::FoundMark& mark : foundMarks_) {
        mark.visibleWhenStopped = false;
    }
    sourceWidth_ = game_->pictureWidth;
    sourceHeight_ = game_->pictureHeight;
    // Levels are checked without decoding their pictures: one whose base
    // picture turns out not to decode gives way to the next playable level.
    // Each one dropped is left out for good, so this ends.
    bool composed = false;
    while (!composed) {
        const int level = game_->currentLevelIndex();
        if (!game_->loadLevelRecord(level)) {
            return 0;
        }
        game_->prepareDifferences();
        composed = composePictures(level);
        if (!composed && !game_->dropCurrentLevel()) {
            break;
        }
    }
    game_->setPhase(game::GamePhase::Playing);
    restartCountdown();
    buildOverlays();
    game_->comboLength = 0;
    return 0;
}

int GameScreen::resumeLevel() {
    // Without a pack there is no level in progress to come back to.
    if (game_ == nullptr || !game_->packModule) {
        return 0;
    }
    composePictures(game_->currentLevelIndex());
    buildOverlays();
    game_->setPhase(game::GamePhase::Playing);
    restartCountdown();
    // The found differences come back at once as still green frames.
    int k = 0;
    for (int slot = 0; slot < kMarks; ++slot) {
        const int u = game_->differenceOrder[static_cast<std::size_t>(slot)];
        if (!game_->found[static_cast<std::size_t>(u)]) {
            continue;
        }
        anim::FoundMark& mark = foundMarks_[static_cast<std::size_t>(k)];
        mark.window = window;
        mark.build();
        mark.setRects(clipped(differenceRect(u, Copy::Bottom), copyRect(Copy::Bottom)),
                      clipped(differenceRect(u, Copy::Top), copyRect(Copy::Top)));
        mark.onStop();
        k += 1;
    }
    // A chain of quick finds in progress is dropped without being counted.
    game_->comboLength = 0;
    if (k == kMarks) {
        endLevel(true);
    }
    return 0;
}

void GameScreen::goToNextLevel() {
    if (game_ == nullptr) {
        return;
    }
    promptAnimation_.stop();
    game_->nextLevel();
    startLevel();
    invalidateClient();
    update();
}

// Releasing first restarts a running countdown with a fresh timer; in the
// tutorial the countdown does not run.
void GameScreen::restartCountdown() {
    countdownTimer_.release();
    if (!game_->tutorial) {
        countdownTimer_.acquire(window, kCountdownPeriod);
    }
    updateDisplayAwake();
}

void GameScreen::updateDisplayAwake() const {
    platform::keepDisplayAwake(game_ != nullptr && game_->phase == game::GamePhase::Playing &&
                               countdownTimer_.id() != 0);
}

}  // namespace screens
