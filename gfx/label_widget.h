#pragma once

#include <memory>
#include <optional>

#include "gfx/colour.h"
#include "gfx/font.h"
#include "gfx/widget.h"

namespace gfx {

// One line of text in the primary colour or a vertical gradient, with an
// optional outline. Plain labels are drawn straight into the target; scaled
// or gradient labels are rendered once into the cache on magenta and
// stretched from there; translucent ones are blended over a copy of the
// background and put back through a mask, so that only the label's own
// pixels change. Its colours must avoid magenta, which is the key colour.
//
// The cache is kept until released: after changing the text, font,
// colours, outline or size of a label that does not release after drawing,
// the owner releases the cache.
class LabelWidget : public Widget {
public:
    ~LabelWidget() override;

    // 0 drawn or outside the update rectangle, 1 without font or when a
    // surface cannot be made.
    int draw(DrawContext& target, const Rect& update) override;
    // Renders the label into the cache at width x height unless the cache
    // already holds it. 0 ready, 1 failure.
    int prepare(const DrawContext& reference, int width, int height) override;

    // Keeps a copy; a null text leaves none. 0, or 1 when out of memory.
    int setText(const char16_t* newText);
    const char16_t* text() const { return text_.get(); }
    // Fills the glyphs with a vertical gradient from top to bottom over
    // percent of the label's height. Always 0.
    int setGradient(const Colour& top, const Colour& bottom, int percent);

    Font* font = nullptr;  // not owned; without a font nothing is drawn
    bool gradient = false;
    Colour gradientTop{0, 0, 0, 255};
    Colour gradientBottom{0, 0, 0, 255};
    int gradientPercent = 100;

private:
    // The size a label is drawn at after clipping at the screen's right
    // and bottom edges, and the part of the cache that fills it.
    struct DrawnSize {
        int destinationWidth = 0;
        int destinationHeight = 0;
        int sourceWidth = 0;
        int sourceHeight = 0;
    };
    // Empty when nothing of the label is on the screen.
    static std::optional<DrawnSize> drawnSize(const WidgetState& state);

    int drawDirect(DrawContext& target);
    int drawKeyed(DrawContext& target, const DrawnSize& size);
    int drawTranslucent(DrawContext& target, const DrawnSize& size);

    std::unique_ptr<char16_t[]> text_;
};

}  // namespace gfx
