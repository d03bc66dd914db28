#include "gfx/colour.h"
#include "gfx/primitives.h"
#include "platform/shell/language.h"
#include "platform/text/text_format.h"
#include "platform/window/window_system.h"
#include "screens/play/game_screen.h"

namespace screens {

namespace {

using anim::KeyframeProperty;

constexpr int kWonTitleText = 300;
constexpr int kComboText = 303;
constexpr int kPromptText = 304;
constexpr int kPauseTitleText = 305;
constexpr int kLostTitleText = 109;
constexpr std::size_t kLongestFormattedText = 255;

constexpr gfx::Colour kOutline{255, 0, 216, 255};
constexpr gfx::Colour kWhite{255, 255, 255, 255};
constexpr gfx::Colour kCyan{0, 255, 255, 255};

// How a label looks; its text and font are given separately.
struct LabelLook {
    bool gradient = false;
    gfx::Colour gradientTop;
    gfx::Colour gradientBottom;
    int gradientPercent = 100;
    gfx::Colour colour;
    int outlineWidth = 0;
};

constexpr LabelLook kTitleLook{true, gfx::Palette[0], gfx::Palette[1], 60, {}, 2};
constexpr LabelLook kPromptLook{false, {}, {}, 100, gfx::Palette[6], 0};
constexpr LabelLook kComboLook{true, kWhite, kCyan, 50, {}, 1};
constexpr LabelLook kLostTitleLook{true, kWhite, kCyan, 50, {}, 2};

// Gives the label its text, font and look, sized to the measured text with
// the outline's width as margin, unscaled, opaque, and to be rendered anew.
void setUpLabel(gfx::LabelWidget& label, gfx::DrawContext& measure, const char16_t* text,
                gfx::Font& font, const LabelLook& look) {
    label.font = &font;
    label.setText(text);
    label.gradient = false;
    if (look.gradient) {
        label.setGradient(look.gradientTop, look.gradientBottom, look.gradientPercent);
    }
    gfx::WidgetState& state = label.state;
    state.red = look.colour.red;
    state.green = look.colour.green;
    state.blue = look.colour.blue;
    state.outlineRed = kOutline.red;
    state.outlineGreen = kOutline.green;
    state.outlineBlue = kOutline.blue;
    state.outlineWidth = look.outlineWidth;
    state.opacity = 100;
    state.scaleX = 1.0;
    state.scaleY = 1.0;
    gfx::Rect size;
    gfx::measureText(measure, text, size, font, 0, look.outlineWidth);
    state.width = size.width;
    state.height = size.height;
    label.releaseAfterDraw = false;
    label.cache.release();
}

// An animation made anew on the screen's window and one of its timers.
void rebuild(anim::Animation& animation, platform::WindowHandle window, anim::SharedTimer& timer,
             int period) {
    animation.clear();
    animation.window = window;
    animation.build();
    animation.timer = &timer;
    animation.setPeriod(period);
    animation.visibleWhenStopped = false;
}

}  // namespace

void GameScreen::buildOverlays() {
    gfx::DrawContext measure(platform::getWindowContext(window), window);
    setUpWonTitle(measure);
    setUpPromptAndPauseTitle(measure);
    setUpComboLabel(measure);
    setUpLostTitle(measure);
    // No mark of an earlier layout is drawn again.
    for (int k = 0; k < kMarks; ++k) {
        missMarks_[k].clear();
        foundMarks_[k].clear();
    }
}

// The title drops from the top edge to a third of the height, squashes wide
// and low while dipping, and springs back.
void GameScreen::setUpWonTitle(gfx::DrawContext& measure) {
    const int W = clientWidth_;
    const int H = clientHeight_;
    setUpLabel(wonTitle_, measure, platform::text(kWonTitleText), titleFont_, kTitleLook);
    const int w = wonTitle_.state.width;
    const int h = wonTitle_.state.height;
    wonTitle_.state.x = (W - w) / 2;
    wonTitle_.state.y = -(h / 2);

    rebuild(wonAnimation_, window, wonTimer_, 50);
    wonAnimation_.stopCallback = onWonTitleFinished;
    wonAnimation_.stopContext = this;
    wonAnimation_.addKeyframe(&wonTitle_, 0);
    wonAnimation_.addKeyframe(&wonTitle_, 10);
    wonAnimation_.setKeyframeInt(&wonTitle_, 10, KeyframeProperty::Y, H / 3);
    wonAnimation_.addKeyframe(&wonTitle_, 17);
    wonAnimation_.setKeyframeDouble(&wonTitle_, 17, KeyframeProperty::ScaleX, 1.75);
    wonAnimation_.setKeyframeDouble(&wonTitle_, 17, KeyframeProperty::ScaleY, 0.8);
    wonAnimation_.setKeyframeInt(&wonTitle_, 17, KeyframeProperty::X, (W - 7 * w / 4) / 2);
    wonAnimation_.setKeyframeInt(&wonTitle_, 17, KeyframeProperty::Y, 11 * H / 30);
    wonAnimation_.addKeyframe(&wonTitle_, 26);
    wonAnimation_.setKeyframeDouble(&wonTitle_, 26, KeyframeProperty::ScaleX, 1.0);
    wonAnimation_.setKeyframeDouble(&wonTitle_, 26, KeyframeProperty::ScaleY, 1.0);
    wonAnimation_.setKeyframeInt(&wonTitle_, 26, KeyframeProperty::X, (W - w) / 2);
    wonAnimation_.setKeyframeInt(&wonTitle_, 26, KeyframeProperty::Y, H / 3);

    const int m = panelMargin();
    const int y = h + H / 3 + 6;
    statsBox_ = {m + 4, y, W - 2 * m - 12, H - y - m};
}

// The prompt pulses from purple to pale pink and back, over and over; the
// pause title stands centred above the pause menu.
void GameScreen::setUpPromptAndPauseTitle(gfx::DrawContext& measure) {
    const int W = clientWidth_;
    const int H = clientHeight_;
    const std::u16string promptText =
        platform::formatText(u"< %s >", {platform::text(kPromptText)}, kLongestFormattedText);
    setUpLabel(prompt_, measure, promptText.c_str(), boldFont_, kPromptLook);
    const int promptWidth = prompt_.state.width;
    const int promptHeight = prompt_.state.height;
    prompt_.state.x = (W - promptWidth) / 2;
    prompt_.state.y = H - promptHeight - panelMargin();

    rebuild(promptAnimation_, window, promptTimer_, 100);
    promptAnimation_.repeat = true;
    const gfx::Colour pink = gfx::Palette[2];
    const gfx::Colour purple = gfx::Palette[6];
    promptAnimation_.addKeyframe(&prompt_, 0);
    promptAnimation_.addKeyframe(&prompt_, 10);
    promptAnimation_.setKeyframeInt(&prompt_, 10, KeyframeProperty::Red, pink.red);
    promptAnimation_.setKeyframeInt(&prompt_, 10, KeyframeProperty::Green, pink.green);
    promptAnimation_.setKeyframeInt(&prompt_, 10, KeyframeProperty::Blue, pink.blue);
    promptAnimation_.addKeyframe(&prompt_, 30);
    promptAnimation_.setKeyframeInt(&prompt_, 30, KeyframeProperty::Red, purple.red);
    promptAnimation_.setKeyframeInt(&prompt_, 30, KeyframeProperty::Green, purple.green);
    promptAnimation_.setKeyframeInt(&prompt_, 30, KeyframeProperty::Blue, purple.blue);

    statsBox_.height -= promptHeight;
    const int rows = kPauseItems * (promptHeight + 6);
    pauseBox_ = {30, (H - rows) / 2, W - 60, rows};

    setUpLabel(pauseTitle_, measure, platform::text(kPauseTitleText), titleFont_, kTitleLook);
    pauseTitle_.state.x = (W - pauseTitle_.state.width) / 2;
    pauseTitle_.state.y = (pauseBox_.y - pauseTitle_.state.height) / 2;
}

// Sized once for the widest count; each popup puts its own text in. It
// stands at the right, over the top copy's bottom edge: on a wide window
// the right edge of the client lies far from the copies, so there the
// popup keeps to the copy's own right edge.
void GameScreen::setUpComboLabel(gfx::DrawContext& measure) {
    const std::u16string sizingText =
        platform::formatText(u"%s x 8", {platform::text(kComboText)}, kLongestFormattedText);
    setUpLabel(comboLabel_, measure, sizingText.c_str(), comboFont_, kComboLook);
    const int right = copiesBeyondHandheld() ? pictureLeft_ + shownWidth_ : clientWidth_;
    comboLabel_.state.x = right - comboLabel_.state.width - 4;
    comboLabel_.state.y = pictureTop_ + shownHeight_ - comboLabel_.state.height;
}

// The title shrinks from three times its size into place, above the
// statistics.
void GameScreen::setUpLostTitle(gfx::DrawContext& measure) {
    const int W = clientWidth_;
    setUpLabel(lostTitle_, measure, platform::text(kLostTitleText), titleFont_, kLostTitleLook);
    const int w = lostTitle_.state.width;
    const int h = lostTitle_.state.height;
    lostTitle_.state.y = (statsBox_.y - h) / 2;
    lostTitle_.state.scaleX = 3.0;
    lostTitle_.state.scaleY = 3.0;
    lostTitle_.state.x = static_cast<int>((W - 3.0 * w) * 0.5);

    rebuild(lostAnimation_, window, lostTimer_, 50);
    lostAnimation_.stopCallback = onLostTitleFinished;
    lostAnimation_.stopContext = this;
    lostAnimation_.addKeyframe(&lostTitle_, 0);
    lostAnimation_.addKeyframe(&lostTitle_, 20);
    lostAnimation_.setKeyframeDouble(&lostTitle_, 20, KeyframeProperty::ScaleX, 1.0);
    lostAnimation_.setKeyframeDouble(&lostTitle_, 20, KeyframeProperty::ScaleY, 1.0);
    lostAnimation_.setKeyframeInt(&lostTitle_, 20, KeyframeProperty::X, (W - w) / 2);
}

// From now on the title stays and the prompt blinks: the player may go on.
void GameScreen::onWonTitleFinished(void* screen) {
    auto* self = static_cast<GameScreen*>(screen);
    self->wonAnimation_.visibleWhenStopped = true;
    self->promptAnimation_.visibleWhenStopped = true;
    self->promptAnimation_.start();
}

void GameScreen::onLostTitleFinished(void* screen) {
    auto* self = static_cast<GameScreen*>(screen);
    self->lostAnimation_.visibleWhenStopped = true;
    self->promptAnimation_.visibleWhenStopped = true;
    self->promptAnimation_.start();
}

}  // namespace screens
