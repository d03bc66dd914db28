#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anim/animation.h"
#include "anim/found_mark.h"
#include "anim/miss_mark.h"
#include "anim/shared_timer.h"
#include "game/game_state.h"
#include "gfx/font.h"
#include "gfx/image_widget.h"
#include "gfx/label_widget.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "platform/raster/bitmap.h"
#include "screens/layout_description.h"
#include "screens/screen.h"
#include "screens/screen_roles.h"

namespace screens {

// The two copies of the photograph: index 0 is drawn on top, 1 below.
enum class Copy : int { Top = 0, Bottom = 1 };

// The play screen: two copies of a photograph one above the other with the
// status band between them. Every rule of a level (finds, misses, hints,
// the countdown, points, the end of a level) runs here, on the data of the
// GameState, which owns all progress: the screen can be destroyed at any
// moment and rebuilt from it (resumeLevel).
//
// The screen's work is split over the files of screens/play/ by concern:
// layout, overlays, level set-up, composing, input, pause menu, tutorial,
// countdown and scoring, and one file per paint step.
class GameScreen : public Screen, public LevelRunner, public DescribesLayout {
public:
    static constexpr int kMarks = 5;
    static constexpr int kPauseItems = 4;

    GameScreen();
    ~GameScreen() override;

    int onCreate(int reserved) override;
    int onPaint(gfx::DrawContext& context, const gfx::Rect& area) override;
    int onSize(int width, int height) override;
    int onTimer(std::uint32_t timerId) override;
    int onKeyDown(std::uint32_t key) override;
    int onKeyUp(std::uint32_t key) override;
    int onStylusUp(std::uint32_t keyFlags, int x, int y) override;
    int onStylusDown(std::uint32_t keyFlags, int x, int y) override;
    int onActivate(int state, bool minimized, platform::WindowHandle other) override;

    // Loads the current level and starts playing it. Always 0.
    int startLevel() override;
    // Rebuilds the screen for the level in progress. Always 0.
    int resumeLevel() override;

    void describeLayout(LayoutFields& fields) const override;

private:
    // Layout and overlays.
    void layOutCopiesAndBand(int width, int height);
    void setFontSizes();
    void buildOverlays();
    void setUpWonTitle(gfx::DrawContext& measure);
    void setUpPromptAndPauseTitle(gfx::DrawContext& measure);
    void setUpComboLabel(gfx::DrawContext& measure);
    void setUpLostTitle(gfx::DrawContext& measure);
    void updatePauseHighlight();
    gfx::Rect copyRect(Copy copy) const;
    gfx::Rect timeBarArea() const;
    int panelMargin() const;
    // Copies wider than any handheld showed them: the band grows with them,
    // and what the handheld put against the screen's edges goes against the
    // copies' edges instead.
    bool copiesBeyondHandheld() const;
    // How many times the aiming cursor and its steps are enlarged: 1 up to
    // the handheld's widths, then as much as the band's bitmaps.
    int cursorScale() const;

    // Level set-up. False when the level's base picture does not decode.
    bool composePictures(int level);
    void goToNextLevel();
    // The difference's displayed rectangle on a copy, grown by 2 pixels on
    // every side: what a tap must hit.
    gfx::Rect differenceRect(int difference, Copy copy) const;
    void restartCountdown();
    // The display stays awake while the countdown of a level runs.
    void updateDisplayAwake() const;

    // Input.
    void tapPauseMenu(int x, int y);
    bool advanceTutorial();
    bool pressSoftButton(int x, int y);
    void tapPicture(int x, int y);
    void markFind(int difference);
    void markMiss(int x, int y);
    void showComboPopup();
    void releaseHintButton();
    void releaseMenuButton();
    void pauseMenuKey(std::uint32_t key);
    void moveCursor(std::uint32_t key);
    void pause();
    void useHint();
    void runPauseItem();
    void invalidate(const gfx::Rect& rect) const;
    void invalidateClient() const;
    void update() const;

    // Countdown and scoring.
    void countdownTick();
    void endLevel(bool won);
    void continueAfterLevel();

    // Stop callbacks; the context is the screen.
    static void onMarkFinished(void* screen);
    static void onLastMarkFinished(void* screen);
    static void onWonTitleFinished(void* screen);
    static void onLostTitleFinished(void* screen);

    // Paint steps, in drawing order.
    void drawCopies(gfx::DrawContext& paint, const gfx::Rect& area);
    void drawCursor(gfx::DrawContext& target, const gfx::Rect& area);
    void drawMargins(gfx::DrawContext& target, const gfx::Rect& area);
    void drawStatusBar(gfx::DrawContext& target, const gfx::Rect& area);
    void drawLevelPanel(gfx::DrawContext& target, const gfx::Rect& area);
    void drawLevelStatistics(gfx::DrawContext& target);
    void drawStars(gfx::DrawContext& target, const gfx::Rect& area);
    void drawTutorialText(gfx::DrawContext& target, const gfx::Rect& area);
    void drawPauseOverlay(gfx::DrawContext& target, const gfx::Rect& area);

    // Not owned: the one GameState, set by onCreate; null when there is none,
    // and then every operation does nothing.
    game::GameState* game_ = nullptr;

    gfx::Font titleFont_;
    gfx::Font comboFont_;
    gfx::Font boldFont_;
    gfx::Font plainFont_;

    // Declared before the animations that run on them, so that they outlive
    // every animation while the screen is taken down.
    anim::SharedTimer markTimer_;
    anim::SharedTimer countdownTimer_;
    anim::SharedTimer wonTimer_;
    anim::SharedTimer promptTimer_;
    anim::SharedTimer lostTimer_;

    // Declared before the animations that move them, for the same reason.
    gfx::LabelWidget wonTitle_;
    gfx::LabelWidget prompt_;
    gfx::LabelWidget comboLabel_;
    gfx::LabelWidget pauseTitle_;
    gfx::LabelWidget lostTitle_;

    // The status bar's bitmaps by resource, each decoded at its first paint:
    // the countdown repaints the bar every second.
    std::map<int, gfx::ImageWidget> bandBitmaps_;

    // The copies at display size; the paint only copies rectangles of them.
    std::array<std::unique_ptr<platform::Bitmap>, 2> pictures_;
    gfx::Surface backBuffer_;

    anim::Animation wonAnimation_;
    anim::Animation promptAnimation_;
    anim::Animation comboAnimation_;
    anim::Animation lostAnimation_;
    std::array<anim::MissMark, kMarks> missMarks_;  // used as a ring
    // Mark k belongs to the k-th find of the level.
    std::array<anim::FoundMark, kMarks> foundMarks_;

    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int sourceWidth_ = 0;
    int sourceHeight_ = 0;
    int shownWidth_ = 0;
    int shownHeight_ = 0;
    int pictureLeft_ = 0;
    int pictureTop_ = 0;
    gfx::Rect statsBox_;
    gfx::Rect menuButton_;
    gfx::Rect hintButton_;
    gfx::Rect findsBox_;
    gfx::Rect pauseBox_;
    gfx::Rect timeBar_;
    gfx::Rect cursor_;
    std::vector<std::u16string> pauseItems_;
    int pauseSelection_ = 0;
    gfx::Rect pauseHighlight_;
    bool menuButtonDown_ = false;
    bool hintButtonDown_ = false;
    bool pauseItemChosen_ = false;
    int buttonWidth_ = 0;
    int buttonHeight_ = 0;
    int bandHeight_ = 0;
    int bandLeft_ = 0;
    int bandTop_ = 0;
    int cursorStep_ = 2;
    std::uint32_t tickCount_ = 0;
};

}  // namespace screens
