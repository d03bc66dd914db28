/*
 * Paints the level-over panel: a framed panel, a rounded box of statistics, a shadowed heading
 * with the levels completed when the level was won, up to three stars, and the won, lost and
 * prompt animations. Each part is drawn only when its rectangle meets the repainted area. The
 * statistics show the sums that continuing the level will add.
 */
#include <cmath>
#include <cstdint>

#include "gfx/colour.h"
#include "gfx/image_widget.h"
#include "gfx/panel.h"
#include "gfx/primitives.h"
#include "gfx/text_flags.h"
#include "platform/resources/module.h"
#include "platform/shell/language.h"
#include "platform/text/text_format.h"
#include "screens/play/game_screen.h"
#include "screens/play/scoring.h"

namespace screens {

namespace {

constexpr int kPastLevelsText = 106;
constexpr int kTimeBonusText = 301;
constexpr int kTotalText = 302;
constexpr int kComboText = 303;
constexpr int kStar = 123;
constexpr int kStarSide = 24;
constexpr int kMostStars = 3;
constexpr std::size_t kLongestFormattedText = 255;
constexpr gfx::Colour kShadow{214, 186, 219, 255};

// One star for every pass through the whole pack, at most three.
int starsFor(int levelsCompleted, int levelCount) {
    const auto completed = static_cast<std::uint32_t>(levelsCompleted);
    const auto count = static_cast<std::uint32_t>(levelCount);
    for (int stars = 0; stars < kMostStars; ++stars) {
        // Each star needs one more full pass, that is levelCount more completions. With 10 levels,
        // 25 completed passes the tests at 10 and 20, then fails at 30, which gives 2 stars. A
        // levelCount of 0 never fails this test, so it gives all three stars.
        if (completed < static_cast<std::uint32_t>(stars + 1) * count) {
            return stars;
        }
    }
    return kMostStars;
}

}  // namespace

// The level-over panel: statistics, the heading of a won level with its
// shadow, the stars, the title and the continue prompt.
void GameScreen::drawLevelPanel(gfx::DrawContext& target, const gfx::Rect& area) {
    if (game_->phase != game::GamePhase::LevelOver) {
        return;
    }
    const int m = panelMargin();
    // The panel is inset by the margin on every side of the client.
    gfx::drawPanel(target, area, {m, m, clientWidth_ - 2 * m, clientHeight_ - 2 * m});
    if (gfx::rectsOverlap(statsBox_, area)) {
        drawLevelStatistics(target);
    }
    if (game_->levelWon) {
        const char16_t* pastLevels = platform::text(kPastLevelsText);
        if (pastLevels == nullptr) {
            return;
        }
        const std::u16string heading = platform::formatText(
            u"%s %d", {pastLevels, game_->levelsCompleted}, kLongestFormattedText);
        constexpr int kCentred = gfx::TextFlags::kCentre | gfx::TextFlags::kCentreVertically;
        // The shadow goes 2 pixels right of and below the heading. The heading is then drawn over
        // it, back at the margin.
        gfx::Rect place{m + 2, m + 2, clientWidth_ - 2 * m, clientHeight_ / 3 - m};
        if (gfx::rectsOverlap(place, area)) {
            gfx::drawText(target, heading.c_str(), place, kShadow, titleFont_, kCentred);
        }
        place.x -= 2;
        place.y -= 2;
        if (gfx::rectsOverlap(place, area)) {
            gfx::drawText(target, heading.c_str(), place, gfx::Palette[6], titleFont_, kCentred);
        }
    }
    drawStars(target, area);
    wonAnimation_.draw(target, area);
    lostAnimation_.draw(target, area);
    promptAnimation_.draw(target, area);
}

// One line a row: each kind of combo made, the time bonus, and the total
// that continuing will give.
void GameScreen::drawLevelStatistics(gfx::DrawContext& target) {
    // The box is split into four rows of equal height. Combo lines come first, skipping the kinds
    // never made, then the time bonus and the total.
    const int row = statsBox_.height / 4;
    gfx::Rect line{statsBox_.x + 8, statsBox_.y, statsBox_.width - 8, row};
    gfx::drawRoundRect(target, statsBox_, 10, gfx::Palette[3], gfx::Palette[7], 1);
    const gfx::Colour ink = gfx::Palette[7];
    const int flags = gfx::TextFlags::kCentreVertically;
    // Index length - 2 maps chains of 2 to 5 finds onto entries 0 to 3.
    for (int length = 2; length <= 5; ++length) {
        const int count = game_->comboCounts[static_cast<std::size_t>(length - 2)];
        if (count == 0) {
            continue;
        }
        const std::u16string text = platform::formatText(
            u"%d %s x %d : %d",
            {count, platform::text(kComboText), length, comboBonus(*game_, length)},
            kLongestFormattedText);
        gfx::drawText(target, text.c_str(), line, ink, plainFont_, flags);
        line.y += row;
    }
    if (const char16_t* timeBonus = platform::text(kTimeBonusText)) {
        const std::u16string text = platform::formatText(
            u"%s %d", {timeBonus, 10 * game_->timeLeft}, kLongestFormattedText);
        gfx::drawText(target, text.c_str(), line, ink, plainFont_, flags);
    }
    // The row advances even when the label is missing, so the total keeps its own row.
    line.y += row;
    if (const char16_t* totalLabel = platform::text(kTotalText)) {
        // This adds the same time bonus and the bonus of every combo length to the points so far,
        // matching the lines above.
        int total = game_->points + 10 * game_->timeLeft;
        for (int length = 2; length <= 5; ++length) {
            total += comboBonus(*game_, length);
        }
        const std::u16string text =
            platform::formatText(u"%s %d", {totalLabel, total}, kLongestFormattedText);
        gfx::drawText(target, text.c_str(), line, ink, boldFont_, flags);
    }
}

// In the panel's top-right corner, filled from the right. The star grows
// with the copies by whole factors only, so that its pixels stay square;
// copies narrower than the handheld's smallest screen shrink it.
void GameScreen::drawStars(gfx::DrawContext& target, const gfx::Rect& area) {
    const int m = panelMargin();
    const double growth = shownWidth_ / 240.0;
    // The scale is a whole factor from 1 up. Copies 600 wide give 2.5, which is floored to 2.
    // Copies 180 wide give 0.75, which is used as it is.
    const double s = growth < 1.0 ? growth : std::floor(growth);
    // The strip is three stars wide and ends at the panel's right margin.
    const gfx::Rect strip{static_cast<int>((clientWidth_ - m) - 3 * kStarSide * s), m,
                          static_cast<int>(3 * kStarSide * s), static_cast<int>(kStarSide * s)};
    if (!gfx::rectsOverlap(strip, area)) {
        return;
    }
    gfx::ImageWidget star;
    star.module = &platform::programModule();
    star.resourceId = kStar;
    star.releaseAfterDraw = false;
    // If the star bitmap does not prepare, no stars are drawn.
    if (star.prepare(target, 0, 0) != 0) {
        return;
    }
    star.state.scaleX = s;
    star.state.scaleY = s;
    // The first star takes the strip's rightmost slot. Each later one moves a star's width to the
    // left, so the stars fill from the right.
    star.state.x = static_cast<int>(strip.x + 2 * kStarSide * s);
    star.state.y = m;
    const int stars = starsFor(game_->levelsCompleted, game_->levelCount);
    for (int drawn = 0; drawn < stars; ++drawn) {
        star.draw(target, area);
        star.state.x = static_cast<int>(star.state.x - kStarSide * s);
    }
}

}  // namespace screens
