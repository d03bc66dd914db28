#include "app/main_window.h"
#include "gfx/draw_context.h"
#include "gfx/rect.h"
#include "screens/screen_manager.h"

namespace app {

int paintWindow(platform::WindowHandle window) {
    platform::EdgeRect update;
    if (!platform::getUpdateRect(window, update)) {
        return 0;
    }
    platform::PaintSession session;
    if (!platform::beginPaint(window, session)) {
        return 0;
    }
    const gfx::Rect area{session.area.left, session.area.top,
                         session.area.right - session.area.left,
                         session.area.bottom - session.area.top};
    // The paint context belongs to the paint, not to the window's lending, so
    // the wrapper has no owner and gives nothing back on release.
    gfx::DrawContext context(session.context);
    screens::ScreenManager* manager = screens::ScreenManager::instance();
    if (screens::Screen* screen = manager ? manager->currentScreen() : nullptr) {
        screen->onPaint(context, area);
    }
    platform::endPaint(window, session);
    context.release();
    return 1;
}

}  // namespace app
