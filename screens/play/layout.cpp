#include <algorithm>

#include "screens/play/game_screen.h"

namespace screens {

namespace {

// The handheld's soft buttons and the band the halves always leave for them.
constexpr int kButtonWidth = 40;
constexpr int kButtonHeight = 10;
constexpr int kCursorSide = 20;
constexpr int kWidestHandheldCopy = 719;

// How many times the handheld's 40 x 10 buttons are drawn enlarged. The
// handheld knew 1 and 2 only; on wider copies the band grows with them
// (k = shown width / 240), so that it keeps its proportions on large windows.
int buttonScale(int shownWidth) {
    if (shownWidth / 2 < 240) {
        return 1;
    }
    if (shownWidth <= kWidestHandheldCopy) {
        return 2;
    }
    return shownWidth / 240;
}

// Integer product first, then the truncating division.
int scaled(int value, int numerator, int denominator) {
    if (denominator <= 0) {
        return 0;
    }
    return static_cast<int>(static_cast<long long>(value) * numerator / denominator);
}

}  // namespace

int GameScreen::onSize(int width, int height) {
    if (width == 0 || height == 0 || game_ == nullptr) {
        return 0;
    }
    backBuffer_.release();
    sourceWidth_ = game_->pictureWidth;
    sourceHeight_ = game_->pictureHeight;
    clientWidth_ = width;
    clientHeight_ = height;
    setFontSizes();
    layOutCopiesAndBand(width, height);
    buildOverlays();
    if (game_->phase != game::GamePhase::Idle) {
        // Composes the copies at the new size and puts the found marks back.
        resumeLevel();
    }
    updatePauseHighlight();
    return 0;
}

void GameScreen::layOutCopiesAndBand(int width, int height) {
    const int half = std::max(0, (height - kButtonHeight) / 2);
    const bool usable = sourceWidth_ > 0 && sourceHeight_ > 0;
    const double pictureRatio =
        usable ? static_cast<double>(sourceWidth_) / static_cast<double>(sourceHeight_) : 0.0;
    // A client with no height to share is as wide as can be.
    const bool wide =
        half == 0 || static_cast<double>(width) / static_cast<double>(half) > pictureRatio;
    if (wide) {
        shownHeight_ = half;
        shownWidth_ = scaled(sourceWidth_, half, sourceHeight_);
        pictureLeft_ = (width - shownWidth_) / 2;
        pictureTop_ = 0;
    } else {
        shownWidth_ = width;
        shownHeight_ = scaled(sourceHeight_, width, sourceWidth_);
    }
    int scale = buttonScale(shownWidth_);
    buttonWidth_ = kButtonWidth * scale;
    buttonHeight_ = kButtonHeight * scale;
    if (!wide) {
        // A quarter of the spare height above the top copy, a quarter below
        // the bottom copy and half of it in the band.
        pictureTop_ = (height - 2 * shownHeight_ - buttonHeight_) / 4;
        pictureLeft_ = 0;
    }
    if (2 * shownHeight_ + buttonHeight_ > height) {
        // The copies and the band do not fit: wide copies leave only ten
        // pixels for buttons that grew with them, and a client below the
        // minimum has no spare height. The copies shrink until the band
        // holds its buttons, and start at the top.
        shownHeight_ = std::max(0, (height - buttonHeight_) / 2);
        shownWidth_ = std::min(width, scaled(sourceWidth_, shownHeight_, sourceHeight_));
        scale = buttonScale(shownWidth_);
        buttonWidth_ = kButtonWidth * scale;
        buttonHeight_ = kButtonHeight * scale;
        pictureLeft_ = (width - shownWidth_) / 2;
        pictureTop_ = 0;
    }

    bandHeight_ = height - 2 * pictureTop_ - 2 * shownHeight_;
    bandTop_ = pictureTop_ + shownHeight_;
    bandLeft_ = pictureLeft_;
    const int barY = bandTop_ + (bandHeight_ - buttonHeight_) / 2;
    const int buttonsWidth = 3 * buttonWidth_;
    const int barWidth =
        std::max(0, buttonsWidth > shownWidth_ / 2 ? shownWidth_ - buttonsWidth : shownWidth_ / 2);
    // From left to right: the time bar, the found circles, the hint button
    // and the menu button, with one gap left over at the right.
    const int gap = std::max(0, (shownWidth_ - barWidth - buttonsWidth) / 5);
    timeBar_ = {pictureLeft_, barY, barWidth, buttonHeight_};
    findsBox_ = {pictureLeft_ + barWidth + gap, barY, buttonWidth_, buttonHeight_};
    hintButton_ = {findsBox_.x + buttonWidth_ + gap, barY, buttonWidth_, buttonHeight_};
    menuButton_ = {hintButton_.x + buttonWidth_ + gap, barY, buttonWidth_, buttonHeight_};
    const int cursorSide = kCursorSide * cursorScale();
    cursor_ = {pictureLeft_ + shownWidth_ / 2, pictureTop_ + shownHeight_ / 2, cursorSide,
               cursorSide};
}

void GameScreen::updatePauseHighlight() {
    const int row = pauseBox_.height / kPauseItems;
    pauseHighlight_ = {pauseBox_.x, pauseBox_.y + pauseSelection_ * row, pauseBox_.width, row};
}

gfx::Rect GameScreen::copyRect(Copy copy) const {
    const int top = copy == Copy::Top ? pictureTop_ : clientHeight_ - pictureTop_ - shownHeight_;
    return {pictureLeft_, top, shownWidth_, shownHeight_};
}

// The part of the band that the time bar covers now, computed the way the
// countdown and the miss penalty mark it before the time changes.
gfx::Rect GameScreen::timeBarArea() const {
    const int limit = game_->timeLimit;
    const int width =
        limit == 0 ? 0 : scaled(shownWidth_ - 3 * buttonWidth_, game_->timeLeft, limit);
    return {pictureLeft_, clientHeight_ / 2 - bandHeight_ / 2, width, bandHeight_};
}

int GameScreen::panelMargin() const {
    return std::min(clientWidth_ / 12, clientHeight_ / 12);
}

bool GameScreen::copiesBeyondHandheld() const {
    return shownWidth_ > kWidestHandheldCopy;
}

int GameScreen::cursorScale() const {
    return copiesBeyondHandheld() ? std::max(1, buttonHeight_ / kButtonHeight) : 1;
}

}  // namespace screens
