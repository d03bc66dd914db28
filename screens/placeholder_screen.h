#pragma once

#include "screens/layout_description.h"
#include "screens/screen.h"
#include "screens/screen_id.h"
#include "screens/screen_roles.h"

namespace screens {

// Stands in for a real screen until it exists: fills the window with one
// colour per id, so that every switch can be seen. It goes back to the menu
// like the about page would.
class PlaceholderScreen : public Screen, public ReturnsToScreen, public DescribesLayout {
public:
    explicit PlaceholderScreen(ScreenId id) : id_(id) {}

    int onPaint(gfx::DrawContext& context, const gfx::Rect& area) override;
    int onSize(int width, int height) override;
    void describeLayout(LayoutFields& fields) const override;

    // 0x00RRGGBB of the screen with that id.
    static unsigned colourOf(ScreenId id);

private:
    ScreenId id_;
    gfx::Rect client_;
};

}  // namespace screens
