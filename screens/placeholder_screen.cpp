/*
 * Paints a placeholder screen as one solid colour chosen by its id and keeps its client size for
 * the layout description.
 */
#include "screens/placeholder_screen.h"

#include <algorithm>

#include "platform/raster/bitmap.h"

namespace screens {

unsigned PlaceholderScreen::colourOf(ScreenId id) {
    static constexpr unsigned colours[] = {0x669538, 0xFF9200, 0xC68EEF,
                                           0xA500FF, 0xCEFF9C, 0xFFDBFF};
    const int index = static_cast<int>(id);
    // Ids outside the six-entry table give black.
    return index >= 0 && index < 6 ? colours[index] : 0x000000;
}

int PlaceholderScreen::onSize(int width, int height) {
    client_ = {0, 0, width, height};
    return 0;
}

// Writes the pixels directly: there is nothing to draw but one colour.
int PlaceholderScreen::onPaint(gfx::DrawContext& context, const gfx::Rect& area) {
    // With no device handle, or no bitmap behind it, nothing is written and the paint still
    // reports 0.
    platform::Bitmap* target = context.handle() ? context.handle()->target() : nullptr;
    if (target == nullptr) {
        return 0;
    }
    // colourOf leaves the top byte at 0; here it is set to FF.
    const platform::Pixel pixel = 0xFF000000u | colourOf(id_);
    // The area is clipped to the bitmap: an area at x −10, 50 wide, on a 40-wide bitmap gives
    // columns 0 to 40.
    const int left = std::max(0, area.x);
    const int top = std::max(0, area.y);
    const int right = std::min(target->width(), area.x + area.width);
    const int bottom = std::min(target->height(), area.y + area.height);
    for (int y = top; y < bottom; ++y) {
        // max(left, right) keeps the range empty rather than reversed when the area lies past the
        // bitmap's right edge.
        std::fill(target->row(y) + left, target->row(y) + std::max(left, right), pixel);
    }
    return 0;
}

void PlaceholderScreen::describeLayout(LayoutFields& fields) const {
    fields.add("placeholder", true);
    fields.add("client", client_);
}

}  // namespace screens
