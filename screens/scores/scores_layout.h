#pragma once

#include "gfx/rect.h"

namespace screens {

// The high-score screen's height shared out: the title, the table of up to
// nine rows and the free space below it, with three equal gaps (above the
// title, between title and table, below the table), each large enough for
// the table's frame. The table keeps 30 pixels from both sides; in a large
// window it is a centred column instead.
struct ScoresTableLayout {
    int rowCount = 0;
    int gap = 0;
    gfx::Rect listRect;
};

ScoresTableLayout scoresTableLayout(int width, int height, int titleHeight, int rowHeight);

// The x and width of the three cells of a row: 6 pixels from both edges of
// the table, with two equal gaps between them.
struct ScoresColumns {
    gfx::Rect rank;
    gfx::Rect level;
    gfx::Rect points;
};

ScoresColumns scoresColumns(const gfx::Rect& listRect, int digitWidth, int levelWidth,
                            int pointsWidth);

}  // namespace screens
