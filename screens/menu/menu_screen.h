#pragma once

#include <string>
#include <vector>

#include "anim/animation.h"
#include "anim/shared_timer.h"
#include "gfx/font.h"
#include "gfx/image_widget.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "screens/layout_description.h"
#include "screens/screen.h"

namespace screens {

// The main menu: a mosaic of level pictures, the game's logo zooming in and
// sliding up, then a framed list of entries and a footer line. The main page
// starts a game, the tutorial or the about page, opens the pack pages or
// quits; the pack pages choose the picture pack. An entry is chosen on press
// (key or stylus) and carried out on release.
class MenuScreen : public Screen, public DescribesLayout {
public:
    // Starts a fresh game state: whatever game was going on is over.
    MenuScreen();
    ~MenuScreen() override;

    int onCreate(int reserved) override;
    // 1 when the back buffer cannot be made.
    int onPaint(gfx::DrawContext& context, const gfx::Rect& area) override;
    int onSize(int newWidth, int newHeight) override;
    int onTimer(std::uint32_t timerId) override;
    int onKeyDown(std::uint32_t key) override;
    int onKeyUp(std::uint32_t key) override;
    int onStylusUp(std::uint32_t keyFlags, int x, int y) override;
    int onStylusDown(std::uint32_t keyFlags, int x, int y) override;
    int onActivate(int state, bool minimized, platform::WindowHandle other) override;

    void describeLayout(LayoutFields& fields) const override;

private:
    void sizeFonts();
    void buildItems();
    void layoutList();
    void buildTitleAnimation();
    // The title's stop callback: shows the list.
    static void revealList(void* screen);
    void buildBackground(const gfx::DrawContext& reference);
    void paintFooter(const gfx::Rect& area);
    void paintList(const gfx::Rect& area);
    // Carries out the selected entry. A screen switch or quit destroys this
    // screen inside the call: nothing of it may be used afterwards.
    void activateSelection();

    // Page changes: the list is laid out again and repainted where it was
    // and where it is now.
    void showPage(int page);
    void markHighlight();
    void placeHighlight();
    // Whether the entry at index opens the next pack page.
    bool isMoreEntry(int index) const;

    int width = 0;
    int height = 0;
    gfx::Font itemFont;
    gfx::Font footerFont;
    gfx::Surface backBuffer;
    gfx::Surface background;  // the mosaic; empty until a paint builds it
    // The timer and the logo outlive the animation that uses them: it is
    // declared after them and so destroyed first.
    anim::SharedTimer titleTimer;
    gfx::ImageWidget logo;
    anim::Animation titleAnimation;
    bool listVisible = false;
    gfx::Rect listRect;
    gfx::Rect highlightRect;
    int selection = 0;
    bool pressed = false;
    std::vector<std::u16string> items;
    std::vector<std::u16string> packNames;  // found on first need, kept for this screen's life
    int packPage = 0;                       // 0: the main page; n: pack page n
    int lineHeight = 0;
};

}  // namespace screens
