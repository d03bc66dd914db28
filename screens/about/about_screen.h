#pragma once

#include <string>

#include "gfx/font.h"
#include "gfx/image_widget.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "screens/layout_description.h"
#include "screens/screen.h"
#include "screens/screen_roles.h"

namespace screens {

// The about page: the maker's logo, a heading, the maker's web address and,
// framed below them, an HTML view with a page about the game and the
// credits of the open pack's pictures. Unlike the other screens it shares
// the window with a soft-key bar, whose Done command goes back to where the
// page was opened from and whose Website command opens the maker's site.
class AboutScreen : public Screen, public ReturnsToScreen, public DescribesLayout {
public:
    // The soft-key commands of the language module's menu 102.
    static constexpr int kDoneCommand = 2;
    static constexpr int kWebsiteCommand = 40001;
    static constexpr int kHtmlViewId = 1000;

    AboutScreen() = default;
    // Removes the soft-key bar and the view; the main window gets the whole
    // window and the full-screen mode back.
    ~AboutScreen() override;

    int onCreate(int reserved) override;
    int onPaint(gfx::DrawContext& context, const gfx::Rect& area) override;
    int onCommand(int commandId, platform::WindowHandle control) override;
    int onSize(int width, int height) override;
    int onNotify(int controlId, const platform::NotificationHeader* header) override;

    void describeLayout(LayoutFields& fields) const override;

private:
    // Makes and fills the view the first time, afterwards only moves it.
    void buildPage();
    // The logo, heading and address heights together: the frame lines and
    // the view lie below them.
    int pageTop() const;

    int width = 0;
    int height = 0;
    gfx::Surface backBuffer;
    platform::WindowHandle htmlView;  // a child of the main window, destroyed with the page
    platform::WindowHandle menuBar;   // the soft-key bar, destroyed with the page
    gfx::Font textFont;
    gfx::Rect headingRect;
    gfx::Rect addressRect;
    gfx::ImageWidget logo;
    // The HTML text as it was sent to the view, piece after piece.
    std::u16string page;
};

}  // namespace screens
