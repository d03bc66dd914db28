#include "gfx/panel.h"

#include <optional>

#include "gfx/colour.h"
#include "gfx/image_widget.h"
#include "gfx/primitives.h"
#include "platform/resources/module.h"

namespace gfx {

namespace {

constexpr int kRightEdge = 109;
constexpr int kBottomEdge = 110;
constexpr int kBottomRightCorner = 111;
constexpr int kTopLeftCorner = 112;
constexpr int kTopRightCorner = 113;
constexpr int kBottomLeftCorner = 114;
constexpr int kBorderBand = 6;  // the purple outer band of the left and top borders

struct PieceSize {
    int width = 0;
    int height = 0;
};

// Where a piece goes: its corner at the anchor, on the side the flags say,
// and, for the edges, stretched along the panel to a length.
struct Placement {
    int anchorX = 0;
    int anchorY = 0;
    bool leftOfAnchor = false;
    bool aboveAnchor = false;
    std::optional<int> stretchedWidth;  // natural size when empty
    std::optional<int> stretchedHeight;
};

// Loads the piece to learn its size (whether or not it is drawn) and draws
// it if its box meets the update rectangle.
PieceSize drawPiece(DrawContext& target, const Rect& update, int resourceId,
                    const Placement& placement) {
    ImageWidget piece;
    piece.module = &platform::programModule();
    piece.resourceId = resourceId;
    if (piece.prepare(target, 0, 0) != 0 || piece.state.width <= 0 || piece.state.height <= 0) {
        return {};
    }
    const PieceSize size{piece.state.width, piece.state.height};
    const Rect box{placement.anchorX - (placement.leftOfAnchor ? size.width : 0),
                   placement.anchorY - (placement.aboveAnchor ? size.height : 0),
                   placement.stretchedWidth.value_or(size.width),
                   placement.stretchedHeight.value_or(size.height)};
    if (rectsOverlap(box, update)) {
        piece.state.x = box.x;
        piece.state.y = box.y;
        piece.state.scaleX = static_cast<double>(box.width) / size.width;
        piece.state.scaleY = static_cast<double>(box.height) / size.height;
        piece.draw(target, update);
    }
    return size;
}

void fillIfVisible(DrawContext& target, const Rect& update, const Rect& rect,
                   const Colour& colour) {
    if (rectsOverlap(rect, update)) {
        fillRect(target, rect, colour);
    }
}

}  // namespace

void drawPanel(DrawContext& target, const Rect& update, const Rect& panel) {
    const int x = panel.x;
    const int y = panel.y;
    const int w = panel.width;
    const int h = panel.height;

    // The edges are stretched along the panel; the corners keep their size
    // and sit outside it.
    drawPiece(target, update, kRightEdge, {x + w, y, false, false, {}, h});
    drawPiece(target, update, kBottomEdge, {x, y + h, false, false, w, {}});
    drawPiece(target, update, kBottomRightCorner, {x + w, y + h, false, false, {}, {}});
    drawPiece(target, update, kTopLeftCorner, {x, y, true, true, {}, {}});
    const PieceSize topRight =
        drawPiece(target, update, kTopRightCorner, {x + w, y, false, true, {}, {}});
    const PieceSize bottomLeft =
        drawPiece(target, update, kBottomLeftCorner, {x, y + h, true, false, {}, {}});

    const Colour purple = Palette[6];
    const Colour palePink = Palette[2];
    const int s = bottomLeft.width;
    const int t = topRight.height;
    fillIfVisible(target, update, {x - s, y, kBorderBand, h}, purple);
    fillIfVisible(target, update, {x - s + kBorderBand, y, s - kBorderBand, h}, palePink);
    fillIfVisible(target, update, {x, y - t, w, kBorderBand}, purple);
    fillIfVisible(target, update, {x, y - t + kBorderBand, w, t - kBorderBand}, palePink);
    fillRect(target, panel, palePink);
}

}  // namespace gfx
