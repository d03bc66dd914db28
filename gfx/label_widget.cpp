/*
 * Implements the label's drawing paths and the cache rendering they share. draw checks the update
 * rectangle, then sends unscaled, opaque labels without a gradient to drawDirect. Every other
 * label is first clipped to the screen by drawnSize and then goes to drawTranslucent or drawKeyed,
 * both of which call prepare. prepare draws the text black on white into a one-bit glyph mask,
 * grows that mask for the outline and converts masks into the colour cache over the key colour.
 * copyThroughMask's XOR, AND, XOR sequence serves both the gradient fill and the translucent
 * write-back.
 */
#include "gfx/label_widget.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include "gfx/primitives.h"
#include "gfx/surface.h"
#include "platform/raster/alpha_blend.h"
#include "platform/raster/blit.h"
#include "platform/raster/colour_keyed_blit.h"
#include "platform/raster/context_state_saver.h"
#include "platform/window/screen_metrics.h"

namespace gfx {

namespace {

// Cache pixels of this colour are not part of the label: transparentBlt leaves them out, and the
// mask turns them white.
constexpr Colour kKey{255, 0, 255, 255};
constexpr Colour kBlack{0, 0, 0, 255};
constexpr Colour kWhite{255, 255, 255, 255};

// The outline is the text drawn displaced in these eight directions.
constexpr int kOutlineOffsets[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1},
                                       {1, 0},  {1, 1},   {0, 1},  {-1, 1}};

Colour colourOf(int red, int green, int blue) {
    return Colour{static_cast<std::uint8_t>(red), static_cast<std::uint8_t>(green),
                  static_cast<std::uint8_t>(blue), 255};
}

// Sets a context's text and background colours; the saver puts them back.
void setColours(platform::DeviceContext& context, platform::ColourValue text,
                platform::ColourValue background) {
    context.setTextColour(text);
    context.setBackgroundColour(background);
}

// Copies source onto destination where mask is black and leaves the rest:
// XOR, AND with the mask (black 0, white all ones), XOR. The colours are set
// for the mask's conversion so that it works whatever the context held.
void copyThroughMask(platform::DeviceContext& destination, int x, int y, int width, int height,
                     const platform::DeviceContext& source, const platform::DeviceContext& mask) {
    const platform::ContextStateSaver saved(destination);
    setColours(destination, toColourValue(kBlack), toColourValue(kWhite));
    // Per pixel: after the first XOR the destination holds dst ^ src. The AND zeroes that where
    // the mask is black and keeps it where it is white. The second XOR then gives src where it was
    // zeroed and dst everywhere else.
    platform::bitBlt(destination, x, y, width, height, source, 0, 0,
                     platform::RasterOperation::SourceInvert);
    platform::bitBlt(destination, x, y, width, height, mask, 0, 0,
                     platform::RasterOperation::SourceAnd);
    platform::bitBlt(destination, x, y, width, height, source, 0, 0,
                     platform::RasterOperation::SourceInvert);
}

}  // namespace

LabelWidget::~LabelWidget() {
    font = nullptr;
    text_.reset();
    cache.release();
}

int LabelWidget::setText(const char16_t* newText) {
    text_.reset();
    if (newText == nullptr) {
        return 0;
    }
    const std::size_t length = std::char_traits<char16_t>::length(newText);
    text_.reset(new (std::nothrow) char16_t[length + 1]);
    // On allocation failure text_ stays null, and drawText with a null text draws nothing.
    if (!text_) {
        return 1;
    }
    std::char_traits<char16_t>::copy(text_.get(), newText, length + 1);
    return 0;
}

// The cache is not touched here, so a label that already holds a rendered cache shows the new
// gradient only after a release.
int LabelWidget::setGradient(const Colour& top, const Colour& bottom, int percent) {
    gradientTop = top;
    gradientBottom = bottom;
    gradient = true;
    gradientPercent = percent;
    return 0;
}

int LabelWidget::draw(DrawContext& target, const Rect& update) {
    if (font == nullptr) {
        return 1;
    }
    if (!rectsOverlap({state.x, state.y, state.width, state.height}, update)) {
        return 0;
    }
    int result = 0;
    // Translucency wins: a translucent label goes to drawTranslucent even when it is scaled or has
    // a gradient. When drawnSize is empty or the target has no context, result stays 0 and nothing
    // is drawn.
    if (state.opacity < 100 || !(state.scaleX == 1.0 && state.scaleY == 1.0) || gradient) {
        const std::optional<DrawnSize> size = drawnSize(state);
        if (size && target.handle() != nullptr) {
            result =
                state.opacity < 100 ? drawTranslucent(target, *size) : drawKeyed(target, *size);
        }
    } else {
        result = drawDirect(target);
    }
    if (releaseAfterDraw) {
        cache.release();
    }
    return result;
}

int LabelWidget::drawDirect(DrawContext& target) {
    // The text is inset by t, so the eight outline copies, shifted by up to t, stay inside the
    // widget's rectangle.
    const int t = state.outlineWidth;
    const Rect inner{state.x + t, state.y + t, state.width - 2 * t, state.height - 2 * t};
    if (t > 0) {
        const Colour outline = colourOf(state.outlineRed, state.outlineGreen, state.outlineBlue);
        for (const auto& offset : kOutlineOffsets) {
            drawText(target, text_.get(),
                     {inner.x + t * offset[0], inner.y + t * offset[1], inner.width, inner.height},
                     outline, *font, 0);
        }
    }
    drawText(target, text_.get(), inner, colourOf(state.red, state.green, state.blue), *font, 0);
    return 0;
}

int LabelWidget::drawKeyed(DrawContext& target, const DrawnSize& size) {
    // The cache is rendered at the unscaled size; transparentBlt stretches the clipped source part
    // to the destination and leaves out kKey pixels.
    if (prepare(target, state.width, state.height) != 0) {
        return 1;
    }
    platform::transparentBlt(*target.handle(), state.x, state.y, size.destinationWidth,
                             size.destinationHeight, *cache.context().handle(), 0, 0,
                             size.sourceWidth, size.sourceHeight, toColourValue(kKey));
    return 0;
}

int LabelWidget::drawTranslucent(DrawContext& target, const DrawnSize& size) {
    const int dw = size.destinationWidth;
    const int dh = size.destinationHeight;
    const bool scaled = state.scaleX != 1.0 || state.scaleY != 1.0;

    Surface snapshot;
    // The snapshot holds the target pixels under the label, so the blend mixes the label with what
    // is already there.
    if (snapshot.create(target, dw, dh) != 0) {
        return 1;
    }
    platform::DeviceContext& background = *snapshot.context().handle();
    platform::bitBlt(background, 0, 0, dw, dh, *target.handle(), state.x, state.y,
                     platform::RasterOperation::Copy);

    if (prepare(target, size.sourceWidth, size.sourceHeight) != 0) {
        return 1;
    }
    platform::DeviceContext& rendered = *cache.context().handle();

    // Black exactly where the label has pixels of its own.
    Surface mask;
    // Making the cache's background colour kKey before the copy turns key pixels white in the
    // one-bit mask and all label pixels black.
    if (mask.createWithFormat(target, dw, dh, 1, 1) != 0) {
        return 1;
    }
    fillRect(mask.context(), {0, 0, dw, dh}, kWhite);
    {
        const platform::ContextStateSaver saved(rendered);
        rendered.setBackgroundColour(toColourValue(kKey));
        if (scaled) {
            platform::stretchBlt(*mask.context().handle(), 0, 0, dw, dh, rendered, 0, 0,
                                 size.sourceWidth, size.sourceHeight,
                                 platform::RasterOperation::Copy);
        } else {
            platform::bitBlt(*mask.context().handle(), 0, 0, dw, dh, rendered, 0, 0,
                             platform::RasterOperation::Copy);
        }
    }

    const int opacity = std::clamp(state.opacity, 0, 100) * 255 / 100;
    // The blend writes into the snapshot, not the target. Key pixels are blended too, but the mask
    // keeps them off the target.
    platform::alphaBlend(background, 0, 0, dw, dh, rendered, 0, 0, size.sourceWidth,
                         size.sourceHeight,
                         platform::BlendFunction{static_cast<std::uint8_t>(opacity), false});
    // Only the mask's black pixels are taken from the blended snapshot; the rest of the target
    // keeps its own pixels.
    copyThroughMask(*target.handle(), state.x, state.y, dw, dh, background,
                    *mask.context().handle());
    return 0;
}

int LabelWidget::prepare(const DrawContext& reference, int width, int height) {
    if (cache.bitmap() != nullptr) {
        return 0;
    }
    Surface glyphs;
    if (cache.create(reference, width, height) != 0 ||
        glyphs.createWithFormat(reference, width, height, 1, 1) != 0) {
        cache.release();
        return 1;
    }
    platform::DeviceContext& rendered = *cache.context().handle();
    const platform::DeviceContext& glyphMask = *glyphs.context().handle();
    const Colour primary = colourOf(state.red, state.green, state.blue);

    fillRect(glyphs.context(), {0, 0, width, height}, kWhite);
    if (font != nullptr) {
        // Without a font the glyph mask stays all white, so the label has no pixels of its own.
        drawText(glyphs.context(), text_.get(), {0, 0, width, height}, kBlack, *font, 0);
    }

    const int t = state.outlineWidth;
    if (t > 0) {
        // The glyphs grown by t in every direction, centred at (t, t).
        Surface grown;
        if (grown.createWithFormat(reference, width, height, 1, 1) != 0) {
            cache.release();
            return 1;
        }
        fillRect(grown.context(), {0, 0, width, height}, kWhite);
        for (const auto& offset : kOutlineOffsets) {
            // Each AND adds the glyph mask shifted by t in one direction, offset by (t, t) so that
            // negative shifts stay inside the surface. Black accumulates into the union of the
            // eight copies. E.g. with t = 2 the shifts run from 0 to 4, and the text itself later
            // sits at (2, 2).
            platform::bitBlt(*grown.context().handle(), t * (offset[0] + 1), t * (offset[1] + 1),
                             width, height, glyphMask, 0, 0, platform::RasterOperation::SourceAnd);
        }
        {
            const platform::ContextStateSaver saved(rendered);
            // With these colours, the copy from the one-bit mask turns its black pixels into the
            // outline colour and its white pixels into kKey.
            setColours(
                rendered,
                toColourValue(colourOf(state.outlineRed, state.outlineGreen, state.outlineBlue)),
                toColourValue(kKey));
            platform::bitBlt(rendered, 0, 0, width, height, *grown.context().handle(), 0, 0,
                             platform::RasterOperation::Copy);
        }
        // Without a gradient the text goes over the outline in the primary colour. With a
        // gradient, the glyph pixels come from the gradient copy below.
        if (!gradient && font != nullptr) {
            drawText(cache.context(), text_.get(), {t, t, width, height}, primary, *font, 0);
        }
    } else if (!gradient) {
        const platform::ContextStateSaver saved(rendered);
        setColours(rendered, toColourValue(primary), toColourValue(kKey));
        platform::bitBlt(rendered, 0, 0, width, height, glyphMask, 0, 0,
                         platform::RasterOperation::Copy);
    } else {
        // With a gradient and no outline the cache starts as all key colour, and the gradient copy
        // adds the glyphs.
        fillRect(cache.context(), {0, 0, width, height}, kKey);
    }

    if (gradient) {
        Surface fill;
        if (fill.create(reference, width, height) != 0) {
            cache.release();
            return 1;
        }
        fillGradient(fill.context(), {0, 0, width, height}, gradientTop, gradientBottom, true,
                     gradientPercent);
        // Only the glyphs take the gradient: it is shifted like the text.
        copyThroughMask(rendered, t, t, width, height, *fill.context().handle(), glyphMask);
    }
    return 0;
}

std::optional<LabelWidget::DrawnSize> LabelWidget::drawnSize(const WidgetState& state) {
    // Unclipped to start with: the destination is the scaled size, and the source is the whole
    // cache.
    DrawnSize size{static_cast<int>(state.width * state.scaleX),
                   static_cast<int>(state.height * state.scaleY), state.width, state.height};
    const platform::ScreenSize screen = platform::screenSize();
    // A label that starts beyond the right or bottom edge has nothing to show,
    // and would divide by zero below.
    if (state.x >= screen.width || state.y >= screen.height || size.destinationWidth <= 0 ||
        size.destinationHeight <= 0) {
        return std::nullopt;
    }
    // E.g. x = 300 on a 320-wide screen with width 40 at scale 2: the destination is 80 wide, 20
    // of it is visible, and the source width is 40 / (80 / 20) = 10.
    if (state.x + size.destinationWidth > screen.width) {
        const int visible = screen.width - state.x;
        size.sourceWidth =
            static_cast<int>(state.width / (static_cast<double>(size.destinationWidth) / visible));
        size.destinationWidth = visible;
    }
    if (state.y + size.destinationHeight > screen.height) {
        const int visible = screen.height - state.y;
        size.sourceHeight = static_cast<int>(
            state.height / (static_cast<double>(size.destinationHeight) / visible));
        size.destinationHeight = visible;
    }
    // A thin visible sliver can truncate to an empty source, e.g. width 40 at scale 4 with 3
    // pixels visible gives 0.75, which becomes 0; such labels are skipped.
    if (size.sourceWidth <= 0 || size.sourceHeight <= 0) {
        return std::nullopt;
    }
    return size;
}

}  // namespace gfx
