#include <iterator>

#include "gfx/colour.h"
#include "gfx/panel.h"
#include "gfx/primitives.h"
#include "gfx/text_flags.h"
#include "platform/shell/language.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

// The text of each tutorial step; step 4, while the player looks for a
// difference, has none.
const char16_t* tutorialText(int step) {
    static constexpr int kTexts[] = {306, 307, 308, 309, 0, 310};
    if (step < 0 || step >= static_cast<int>(std::size(kTexts)) || kTexts[step] == 0) {
        return nullptr;
    }
    return platform::text(kTexts[step]);
}

}  // namespace

// The step's text, word-wrapped, centred on a panel in the middle of the
// client. On a wide window it wraps to the copies' width rather than run in
// one long line over the margins.
void GameScreen::drawTutorialText(gfx::DrawContext& target, const gfx::Rect& area) {
    if (!game_->tutorial) {
        return;
    }
    const char16_t* text = tutorialText(game_->tutorialStep);
    if (text == nullptr) {
        return;
    }
    const int width = copiesBeyondHandheld() ? shownWidth_ : clientWidth_;
    gfx::Rect size{0, 0, width - 52, 0};
    gfx::measureText(target, text, size, plainFont_, gfx::TextFlags::kWordWrap, 0);
    const gfx::Rect place{(clientWidth_ - size.width) / 2, (clientHeight_ - size.height) / 2,
                          size.width, size.height};
    gfx::drawPanel(target, area, {place.x - 4, place.y - 4, size.width + 16, size.height + 16});
    gfx::drawText(target, text, place, gfx::Palette[6], plainFont_, gfx::TextFlags::kWordWrap);
}

}  // namespace screens
