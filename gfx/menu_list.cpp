/*
 * Draws a menu on a panel as rows of equal height stacked from the list's top. The selected row
 * gets a fill, side bands and a frame, and pressed swaps its fill and text colours. A row whose
 * text equals marker gets a small square at its left.
 */
#include "gfx/menu_list.h"

#include <string_view>

#include "gfx/colour.h"
#include "gfx/panel.h"
#include "gfx/primitives.h"
#include "gfx/text_flags.h"

namespace gfx {

namespace {

constexpr int kPanelExtraHeight = 4;
constexpr int kRowInset = 5;       // left of the rows, and the width of the highlight's bands
constexpr int kRowWidthLoss = 14;  // the rows stay clear of the panel's right shadow
constexpr int kEntryTextFlags =
    TextFlags::kCentre | TextFlags::kCentreVertically | TextFlags::kShortenToFit;

}  // namespace

void drawMenuList(DrawContext& target, const Rect& update, const Rect& list, Font& font,
                  std::span<const char16_t* const> items, int selected, bool pressed,
                  const char16_t* marker) {
    drawPanel(target, update, {list.x, list.y, list.width, list.height + kPanelExtraHeight});
    if (items.empty() || list.height < 0) {
        return;
    }
    // Integer division, e.g. a height of 100 over 3 items gives 33-pixel rows with 1 pixel left
    // over; a negative height has already returned, so the cast cannot wrap.
    const int rowHeight = static_cast<int>(static_cast<unsigned>(list.height) / items.size());
    Rect row{list.x + kRowInset, list.y, list.width - kRowWidthLoss, rowHeight};

    const Colour normalText = Palette[6];
    const Colour highlightText = pressed ? Palette[3] : Palette[7];
    const Colour highlightFill = pressed ? Palette[7] : Palette[3];

    for (std::size_t i = 0; i < items.size(); ++i) {
        Colour text = normalText;
        if (static_cast<int>(i) == selected) {
            fillRect(target, row, highlightFill);
            fillRect(target, {row.x - kRowInset, row.y, kRowInset, rowHeight}, highlightText);
            fillRect(target, {row.x + row.width, row.y, kRowInset, rowHeight}, highlightText);
            drawFrame(target, row, highlightText, 1);
            text = highlightText;
        }
        drawText(target, items[i], row, text, font, kEntryTextFlags);
        if (marker != nullptr && items[i] != nullptr &&
            std::u16string_view(items[i]) == std::u16string_view(marker)) {
            // The square is a third of the row height, one side-length in from the row's left edge
            // and centred vertically; e.g. 33-pixel rows give an 11-pixel square at row.x + 11,
            // row.y + 11.
            const int side = rowHeight / 3;
            fillRect(target, {row.x + side, row.y + (rowHeight - side) / 2, side, side}, text);
        }
        row.y += rowHeight;
    }
}

}  // namespace gfx
