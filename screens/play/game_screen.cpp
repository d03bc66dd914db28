#include "screens/play/game_screen.h"

#include "platform/shell/display_awake.h"
#include "platform/shell/full_screen.h"
#include "platform/shell/language.h"
#include "platform/window/window_system.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

constexpr int kFirstPauseItemText = 200;

void setUpFont(gfx::Font& font, bool bold, int points) {
    font.antialiased = true;
    font.bold = bold;
    font.setPointSize(points);
}

}  // namespace

GameScreen::GameScreen() {
    for (int item = 0; item < kPauseItems; ++item) {
        const char16_t* text = platform::text(kFirstPauseItemText + item);
        pauseItems_.emplace_back(text != nullptr ? text : u"");
    }
    setFontSizes();
}

// The fonts follow the window's resolution: at every size change the point
// sizes are converted again (a handheld only ever turned, which keeps the
// shorter side and so the resolution).
void GameScreen::setFontSizes() {
    setUpFont(plainFont_, false, 10);
    setUpFont(boldFont_, true, 10);
    setUpFont(comboFont_, true, 14);
    setUpFont(titleFont_, true, 22);
}

GameScreen::~GameScreen() {
    countdownTimer_.release();
    // The animations are stopped while everything they call back into still
    // exists: a mark stopped by the teardown must not end the level, advance
    // the tutorial or start the prompt on a screen that is going away.
    anim::Animation* animations[] = {&wonAnimation_, &promptAnimation_, &comboAnimation_,
                                     &lostAnimation_};
    for (anim::Animation* animation : animations) {
        animation->stopCallback = nullptr;
        animation->clear();
    }
    for (int k = 0; k < kMarks; ++k) {
        missMarks_[k].stopCallback = nullptr;
        missMarks_[k].clear();
        foundMarks_[k].stopCallback = nullptr;
        foundMarks_[k].clear();
    }
    platform::keepDisplayAwake(false);
}

int GameScreen::onCreate(int) {
    game_ = game::GameState::instance();
    return game_ == nullptr ? 1 : 0;
}

int GameScreen::onTimer(std::uint32_t timerId) {
    if (game_ == nullptr) {
        return 1;
    }
    // While paused no animation moves and the countdown stands still.
    if (game_->phase == game::GamePhase::Paused) {
        return 0;
    }
    if (timerId == markTimer_.id()) {
        for (int k = 0; k < kMarks; ++k) {
            missMarks_[k].tick();
        }
        for (int k = 0; k < kMarks; ++k) {
            foundMarks_[k].tick();
        }
        comboAnimation_.tick();
    } else if (timerId == countdownTimer_.id()) {
        countdownTick();
    } else if (timerId == wonTimer_.id()) {
        wonAnimation_.tick();
    } else if (timerId == lostTimer_.id()) {
        lostAnimation_.tick();
    } else if (timerId == promptTimer_.id()) {
        promptAnimation_.tick();
    }
    update();
    return 0;
}

int GameScreen::onActivate(int state, bool, platform::WindowHandle) {
    if (game_ == nullptr) {
        return 0;
    }
    if (state == 1) {
        platform::setFullScreenMode(window, platform::full_screen::kHideTaskBar |
                                                platform::full_screen::kHideInputPanelButton |
                                                platform::full_screen::kHideStartIcon);
    } else if (state == 0) {
        // Reactivation does not resume: the pause menu stays up.
        pause();
    }
    return 0;
}

void GameScreen::invalidate(const gfx::Rect& rect) const {
    invalidateRect(rect, window);
}

void GameScreen::invalidateClient() const {
    platform::invalidateRect(window, nullptr);
}

void GameScreen::update() const {
    platform::updateWindow(window);
}

}  // namespace screens
