#pragma once

#include "gfx/font.h"
#include "gfx/label_widget.h"
#include "gfx/rect.h"
#include "gfx/surface.h"
#include "screens/layout_description.h"
#include "screens/screen.h"

namespace screens {

// The high-score table after a game: a title, then at most nine rows of
// rank, level reached and points, the row of the game that has just ended
// in highlight colours. Any key press or tap goes back to the main menu.
class ScoresScreen : public Screen, public DescribesLayout {
public:
    ScoresScreen() = default;

    // 1 when the back buffer cannot be made.
    int onPaint(gfx::DrawContext& context, const gfx::Rect& area) override;
    int onSize(int newWidth, int newHeight) override;
    int onKeyDown(std::uint32_t key) override;
    int onStylusDown(std::uint32_t keyFlags, int x, int y) override;
    int onActivate(int state, bool minimized, platform::WindowHandle other) override;

    void describeLayout(LayoutFields& fields) const override;

private:
    // The shown row of the game that has just ended: the upper one when two
    // rows hold the same result; -1 when none shows.
    int highlightedRow() const;
    void paintRows(const gfx::Rect& area);

    int width = 0;
    int height = 0;
    gfx::Surface backBuffer;
    gfx::Rect listRect;
    gfx::LabelWidget title;
    gfx::Font titleFont;
    gfx::Font rowFont;
    int rowCount = 0;
    // The cells of a row: x and width from the layout; painting sets y and
    // height and moves them down row by row.
    gfx::Rect rankColumn;
    gfx::Rect levelColumn;
    gfx::Rect pointsColumn;
    int highlightOutline = 1;  // grows with a large window's scale
};

}  // namespace screens
