/*
 * Builds the menu's title animation and the callback that ends it. buildTitleAnimation loads the
 * logo bitmap and takes its path from titleGeometry. It then resets the animation, wires in its
 * timer, period and stop callback, and sets four keyframes: start, landed, held and resting. When
 * the animation stops, revealList marks the list visible and repaints its area, which is what lets
 * paintList draw it.
 */
#include "platform/resources/module.h"
#include "platform/window/window_system.h"
#include "screens/menu/menu_layout.h"
#include "screens/menu/menu_screen.h"
#include "screens/menu/title_geometry.h"
#include "screens/screen_rects.h"

namespace screens {

namespace {

constexpr int kLogoBitmap = 115;
constexpr int kTickMilliseconds = 25;
constexpr int kStartOpacity = 40;
// Keyframe times in ticks: zoomed in and faded in, held, slid up.
constexpr int kLandedAt = 10;
constexpr int kHeldUntil = 25;
constexpr int kRestingAt = 45;

}  // namespace

void MenuScreen::buildTitleAnimation() {
    using anim::KeyframeProperty;
    logo.module = &platform::programModule();
    logo.resourceId = kLogoBitmap;
    {
        // The window context lives only for prepare, which fills logo.state, whose width and
        // height the geometry below needs.
        gfx::DrawContext reference(platform::getWindowContext(window), window);
        logo.prepare(reference, 0, 0);
    }
    // The logo's bitmap is kept after each draw, since every tick draws it again.
    logo.releaseAfterDraw = false;
    const TitleGeometry title = titleGeometry(width, height, logo.state.width, logo.state.height);

    // A title cut short by a new layout must not reveal the list: the new
    // title hides it again until it has played.
    titleAnimation.stopCallback = nullptr;
    titleAnimation.clear();
    titleAnimation.window = window;
    titleAnimation.build();
    titleAnimation.timer = &titleTimer;
    // At 25 ms a tick, the logo lands at 250 ms, holds until 625 ms and comes to rest at 1125 ms.
    titleAnimation.setPeriod(kTickMilliseconds);
    titleAnimation.stopCallback = revealList;
    titleAnimation.stopContext = this;

    // The widget starts in the first keyframe's state, so a paint before any tick already shows it
    // there.
    logo.state.x = title.startX;
    logo.state.y = title.startY;
    logo.state.scaleX = logo.state.scaleY = title.zoomStart;
    logo.state.opacity = kStartOpacity;

    titleAnimation.addKeyframe(&logo, 0);
    titleAnimation.setKeyframeDouble(&logo, 0, KeyframeProperty::ScaleX, title.zoomStart);
    titleAnimation.setKeyframeDouble(&logo, 0, KeyframeProperty::ScaleY, title.zoomStart);
    titleAnimation.setKeyframeInt(&logo, 0, KeyframeProperty::X, title.startX);
    titleAnimation.setKeyframeInt(&logo, 0, KeyframeProperty::Y, title.startY);
    titleAnimation.setKeyframeInt(&logo, 0, KeyframeProperty::Opacity, kStartOpacity);

    titleAnimation.addKeyframe(&logo, kLandedAt);
    titleAnimation.setKeyframeDouble(&logo, kLandedAt, KeyframeProperty::ScaleX, title.zoomEnd);
    titleAnimation.setKeyframeDouble(&logo, kLandedAt, KeyframeProperty::ScaleY, title.zoomEnd);
    titleAnimation.setKeyframeInt(&logo, kLandedAt, KeyframeProperty::X, title.finalX);
    titleAnimation.setKeyframeInt(&logo, kLandedAt, KeyframeProperty::Y, TitleGeometry::kLandingY);
    titleAnimation.setKeyframeInt(&logo, kLandedAt, KeyframeProperty::Opacity, 100);

    // No property is set on this keyframe, so nothing changes between ticks 10 and 25.
    titleAnimation.addKeyframe(&logo, kHeldUntil);

    titleAnimation.addKeyframe(&logo, kRestingAt);
    // Only Y changes between the hold and the rest, so the logo slides up from 44 to 4 at its
    // landed size.
    titleAnimation.setKeyframeInt(&logo, kRestingAt, KeyframeProperty::Y, TitleGeometry::kRestingY);

    // The logo stays drawn after the animation ends.
    titleAnimation.visibleWhenStopped = true;
}

void MenuScreen::revealList(void* screen) {
    auto* menu = static_cast<MenuScreen*>(screen);
    menu->listVisible = true;
    // Repaints the list's area at once, now that paintList no longer returns early.
    invalidateRect(listRepaintRect(menu->listRect), menu->window);
    platform::updateWindow(menu->window);
}

}  // namespace screens
