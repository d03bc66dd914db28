#include <algorithm>

#include "platform/shell/language.h"
#include "platform/text/text_format.h"
#include "screens/play/game_screen.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

using anim::KeyframeProperty;

constexpr int kMarkPeriod = 50;
constexpr int kMissPenalty = 15;
constexpr int kLeastTimeLeft = 2;
constexpr int kComboText = 303;
constexpr std::size_t kLongestComboText = 63;

gfx::Rect clipped(const gfx::Rect& rect, const gfx::Rect& bounds) {
    gfx::Rect result;
    gfx::intersectRects(rect, bounds, result);
    return result;
}

}  // namespace

// The first unfound played difference whose rectangle, on either copy,
// holds the point is found; no such difference makes a miss.
void GameScreen::tapPicture(int x, int y) {
    for (int slot = 0; slot < kMarks; ++slot) {
        const int u = game_->differenceOrder[static_cast<std::size_t>(slot)];
        auto& found = game_->found[static_cast<std::size_t>(u)];
        if (found) {
            continue;
        }
        if (rectContains(differenceRect(u, Copy::Top), x, y) ||
            rectContains(differenceRect(u, Copy::Bottom), x, y)) {
            found = true;
            markFind(u);
            return;
        }
    }
    markMiss(x, y);
}

void GameScreen::markFind(int difference) {
    const int k = game_->foundCount;
    // In the tutorial only the first find counts; later ones are only
    // recorded as found.
    if (k >= kMarks || (game_->tutorial && k != 0)) {
        return;
    }
    const gfx::Rect topRect = clipped(differenceRect(difference, Copy::Top), copyRect(Copy::Top));
    const gfx::Rect bottomRect =
        clipped(differenceRect(difference, Copy::Bottom), copyRect(Copy::Bottom));
    invalidate(topRect);
    invalidate(bottomRect);

    anim::FoundMark& mark = foundMarks_[static_cast<std::size_t>(k)];
    mark.setPeriod(kMarkPeriod);
    mark.timer = &markTimer_;
    mark.setRects(bottomRect, topRect);
    mark.window = window;
    mark.build();
    mark.stopCallback = k == kMarks - 1 ? onLastMarkFinished : onMarkFinished;
    mark.stopContext = this;
    mark.start();

    // A find is a chain member while the previous find's mark still blinks;
    // otherwise the chain in progress closes here.
    if (k > 0 && !foundMarks_[static_cast<std::size_t>(k - 1)].running()) {
        const int length = game_->comboLength;
        if (length >= 2 && length <= 5) {
            game_->comboCounts[static_cast<std::size_t>(length - 2)] += 1;
        }
        game_->comboLength = 0;
    }
    game_->comboLength += 1;
    game_->foundCount += 1;
    game_->levelFinds += 1;
    invalidate(findsBox_);
    if (game_->comboLength > 1) {
        showComboPopup();
    }
}

// The popup stands for ten ticks, then rises 15 pixels while fading out.
void GameScreen::showComboPopup() {
    const std::u16string text = platform::formatText(
        u"%s x %d", {platform::text(kComboText), game_->comboLength}, kLongestComboText);
    comboAnimation_.clear();
    comboAnimation_.setPeriod(kMarkPeriod);
    comboAnimation_.timer = &markTimer_;
    comboAnimation_.window = window;
    comboAnimation_.build();
    comboLabel_.state.opacity = 100;
    comboLabel_.state.y = pictureTop_ + shownHeight_ - comboLabel_.state.height;
    comboLabel_.setText(text.c_str());
    comboLabel_.cache.release();
    comboAnimation_.addKeyframe(&comboLabel_, 0);
    comboAnimation_.addKeyframe(&comboLabel_, 10);
    comboAnimation_.addKeyframe(&comboLabel_, 35);
    comboAnimation_.setKeyframeInt(&comboLabel_, 35, KeyframeProperty::Opacity, 0);
    comboAnimation_.setKeyframeInt(&comboLabel_, 35, KeyframeProperty::Y, comboLabel_.state.y - 15);
    comboAnimation_.start();
}

// A miss shows a fading cross at the point and, outside the tutorial, costs
// 15 seconds; the level is lost when that leaves less than 3.
void GameScreen::markMiss(int x, int y) {
    anim::MissMark& mark = missMarks_[static_cast<std::size_t>(game_->missMarker % kMarks)];
    mark.clear();
    mark.setPeriod(kMarkPeriod);
    mark.timer = &markTimer_;
    mark.scale = shownWidth_ / 240.0;
    mark.centreX = x;
    mark.centreY = y;
    mark.window = window;
    mark.build();
    mark.start();
    game_->missMarker = (game_->missMarker + 1) % kMarks;

    if (game_->tutorial) {
        return;
    }
    invalidate(timeBarArea());
    game_->timeLeft = std::max(game_->timeLeft - kMissPenalty, kLeastTimeLeft);
    if (game_->timeLeft < 3 && game_->foundCount < kMarks) {
        endLevel(false);
    }
}

// A tap made by the program on the top-left corner of the first unfound
// difference, on the top copy: it follows every rule of a tap.
void GameScreen::useHint() {
    for (int slot = 0; slot < kMarks; ++slot) {
        const int u = game_->differenceOrder[static_cast<std::size_t>(slot)];
        if (game_->found[static_cast<std::size_t>(u)]) {
            continue;
        }
        if (sourceWidth_ <= 0 || sourceHeight_ <= 0) {
            return;
        }
        const game::Difference& d = game_->differences[static_cast<std::size_t>(u)];
        const int x = pictureLeft_ +
                      static_cast<int>(static_cast<long long>(d.x) * shownWidth_ / sourceWidth_);
        const int y = pictureTop_ +
                      static_cast<int>(static_cast<long long>(d.y) * shownHeight_ / sourceHeight_);
        onStylusDown(0, x, y);
        return;
    }
}

}  // namespace screens
