#include <algorithm>

#include "gfx/colour.h"
#include "gfx/image_widget.h"
#include "gfx/primitives.h"
#include "platform/resources/module.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

constexpr int kTimeBarBody = 102;
constexpr int kTimeBarEnd = 104;
constexpr int kTimeBarStart = 105;
constexpr int kMenuButton = 106;
constexpr int kMenuButtonPressed = 118;
constexpr int kHintButton = 107;
constexpr int kHintButtonPressed = 119;
constexpr int kHintsLeft = 121;
constexpr int kHintsLeftPressed = 122;
constexpr int kFoundEmpty = 116;
constexpr int kFoundFilled = 117;

constexpr int kTimeBarBodyWidth = 16;
constexpr int kTimeBarEndWidth = 7;
constexpr int kFoundCircleWidth = 8;
constexpr int kHintCells = 6;

// One of the program's bitmaps; cellIndex picks a cell of a strip of six.
struct BandBitmap {
    int resourceId = 0;
    int x = 0;
    int y = 0;
    double scaleX = 1.0;
    double scaleY = 1.0;
    int cellIndex = -1;
};

// Draws with the widget that keeps the bitmap's decoded pixels, the
// widget's size and source corner set afresh for this use.
void drawBitmap(gfx::DrawContext& target, const gfx::Rect& area, const BandBitmap& bitmap,
                gfx::ImageWidget& widget) {
    widget.module = &platform::programModule();
    widget.resourceId = bitmap.resourceId;
    widget.releaseAfterDraw = false;
    if (widget.prepare(target, 0, 0) != 0 || widget.cache.bitmap() == nullptr) {
        return;
    }
    widget.state.width = widget.cache.bitmap()->width();
    widget.state.height = widget.cache.bitmap()->height();
    widget.sourceX = 0;
    if (bitmap.cellIndex >= 0) {
        const int cellWidth = widget.state.width / kHintCells;
        widget.state.width = cellWidth;
        widget.sourceX = bitmap.cellIndex * cellWidth;
    }
    widget.state.x = bitmap.x;
    widget.state.y = bitmap.y;
    widget.state.scaleX = bitmap.scaleX;
    widget.state.scaleY = bitmap.scaleY;
    // A paint redraws only its area: the countdown repaints the time bar
    // alone, not the buttons and circles beside it.
    const gfx::Rect drawn{bitmap.x, bitmap.y, static_cast<int>(widget.state.width * bitmap.scaleX),
                          static_cast<int>(widget.state.height * bitmap.scaleY)};
    if (!gfx::rectsOverlap(drawn, area)) {
        return;
    }
    widget.draw(target, area);
}

}  // namespace

// The time bar, the found circles, the hint button with the hints left and
// the menu button, every bitmap enlarged k times, nearest neighbour.
void GameScreen::drawStatusBar(gfx::DrawContext& target, const gfx::Rect& area) {
    const gfx::Rect band{bandLeft_, bandTop_, shownWidth_, bandHeight_};
    gfx::Rect bandInArea;
    if (!gfx::intersectRects(band, area, bandInArea)) {
        return;
    }
    gfx::fillRect(target, bandInArea, gfx::Palette[5]);
    const int k = buttonHeight_ / 10;
    const double scale = k;
    const auto draw = [&](const BandBitmap& bitmap) {
        drawBitmap(target, area, bitmap, bandBitmaps_[bitmap.resourceId]);
    };
    const int fill =
        game_->timeLimit == 0 ? 0 : timeBar_.width * game_->timeLeft / game_->timeLimit;

    draw({kTimeBarBody, timeBar_.x, timeBar_.y, fill / static_cast<double>(kTimeBarBodyWidth),
          scale});
    draw({kTimeBarEnd, timeBar_.x + fill - kTimeBarEndWidth * k, timeBar_.y, scale, scale});
    draw({kTimeBarStart, timeBar_.x, timeBar_.y, scale, scale});
    draw({menuButtonDown_ ? kMenuButtonPressed : kMenuButton, menuButton_.x, menuButton_.y, scale,
          scale});
    draw({hintButtonDown_ ? kHintButtonPressed : kHintButton, hintButton_.x, hintButton_.y, scale,
          scale});
    // The right half of the hint button shows how many hints are left.
    draw({hintButtonDown_ ? kHintsLeftPressed : kHintsLeft, hintButton_.x + hintButton_.width / 2,
          hintButton_.y, scale, scale, std::clamp(game_->hintsLeft, 0, kHintCells - 1)});

    const int finds = std::clamp(game_->levelFinds, 0, kMarks);
    for (int circle = 0; circle < kMarks; ++circle) {
        draw({circle < finds ? kFoundFilled : kFoundEmpty,
              findsBox_.x + circle * kFoundCircleWidth * k, findsBox_.y, scale, scale});
    }
}

}  // namespace screens
