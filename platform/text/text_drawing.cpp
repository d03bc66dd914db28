/*
 * Measures and draws UTF-16 text into a context's bitmap with a typeface. Text is first decoded
 * into display characters that record how many UTF-16 units each stands for and whether an "&"
 * prefix underlines it. layOut cuts them into paragraphs at line breaks and breakParagraph cuts
 * those into measured lines. drawText aligns the lines in the rectangle, optionally fills each
 * line's box, and hands each line to drawLine, which places glyphs along the baseline with kerning
 * inside a clip. Coordinates are widened to long long while clipping so sums of positions and
 * sizes cannot overflow int.
 */
#include "platform/text/text_drawing.h"

#include <algorithm>
#include <vector>

#include "platform/raster/pixel_math.h"
#include "platform/raster/solid_fill.h"
#include "platform/text/default_typeface.h"
#include "platform/text/utf16.h"

namespace platform {

namespace {

// One laid-out character; units lets the "&" made from "&&" count as two source units.
struct DisplayCharacter {
    char32_t codePoint = 0;
    int units = 1;  // UTF-16 units of the original text it stands for
    bool underlined = false;
};
using Characters = std::vector<DisplayCharacter>;

// A run of characters drawn on one row; the iterators point into a Characters vector that must
// outlive the line, and width includes kerning.
struct Line {
    Characters::const_iterator begin;
    Characters::const_iterator end;
    int width = 0;
};

// The part of the bitmap that drawing may touch.
struct Clip {
    // Half-open bounds: a pixel is drawn when left <= x < right and top <= y < bottom, as
    // drawGlyph and fillClipped test.
    long long left;
    long long top;
    long long right;
    long long bottom;
};

// Falls back to the shared default font when none is selected; the result can still be null, which
// each public function checks first.
Typeface* typefaceOf(const DeviceContext& context) {
    return context.typeface() != nullptr ? context.typeface() : defaultTypeface();
}

// With prefixes on, a single "&" is dropped and underlines the next character, and "&&" becomes
// one "&"; for example "&File" gives an underlined F then "ile", and "A&&B" gives "A&B".
Characters decode(std::u16string_view text, bool prefixes) {
    Characters characters;
    bool underlineNext = false;
    for (std::size_t index = 0; index < text.size();) {
        const DecodedCharacter decoded = decodeAt(text, index);
        index += static_cast<std::size_t>(decoded.units);
        if (prefixes && decoded.codePoint == U'&' && !underlineNext) {
            // "&&" is a literal "&"; a single "&" marks the next character.
            if (index < text.size() && text[index] == u'&') {
                characters.push_back({U'&', 2, false});
                ++index;
            } else {
                underlineNext = true;
            }
            continue;
        }
        characters.push_back({decoded.codePoint, decoded.units, underlineNext});
        underlineNext = false;
    }
    return characters;
}

// Each glyph's advance plus the kerning of each adjacent pair, so n characters add n-1 kerning
// terms.
int measure(Typeface& typeface, Characters::const_iterator begin, Characters::const_iterator end) {
    int width = 0;
    char32_t previous = 0;
    for (auto it = begin; it != end; ++it) {
        if (previous != 0) {
            width += typeface.kerning(previous, it->codePoint);
        }
        width += typeface.glyph(it->codePoint).advance;
        previous = it->codePoint;
    }
    return width;
}

bool isSpace(const DisplayCharacter& character) {
    return character.codePoint == U' ';
}

// Greedy word breaking of one paragraph into lines no wider than width,
// except for a single word that is wider on its own.
void breakParagraph(Typeface& typeface, Characters::const_iterator begin,
                    Characters::const_iterator end, int width, bool wordBreak,
                    std::vector<Line>& lines) {
    // Without word breaking, and for an empty paragraph, the whole run is one line, so an empty
    // paragraph still yields one line of width 0.
    if (!wordBreak || begin == end) {
        lines.push_back({begin, end, measure(typeface, begin, end)});
        return;
    }
    auto start = begin;
    while (start != end) {
        auto lineEnd = start;
        int lineWidth = 0;
        // Grows the line a word at a time, a word being the spaces before it plus its non-space
        // run, measured from the line start so the spaces and kerning between words count. With
        // width 50, "ab" at 20 and "ab cd" at 60, the first word fits and the second overshoots,
        // so the line ends after "ab".
        for (auto next = start; next != end;) {
            auto wordEnd = std::find_if_not(next, end, isSpace);
            wordEnd = std::find_if(wordEnd, end, isSpace);
            const int candidate = measure(typeface, start, wordEnd);
            // Only a line already holding a word may refuse one; the first word is always taken,
            // so a word wider than the box forms a line of its own and the break below stops
            // there.
            if (lineEnd != start && candidate > width) {
                break;
            }
            lineEnd = wordEnd;
            lineWidth = candidate;
            next = wordEnd;
            if (candidate > width) {
                break;
            }
        }
        lines.push_back({start, lineEnd, lineWidth});
        // Spaces at the break are dropped so the next line starts at its first word.
        start = std::find_if_not(lineEnd, end, isSpace);
    }
}

std::vector<Line> layOut(Typeface& typeface, const Characters& characters, int width,
                         bool wordBreak) {
    std::vector<Line> lines;
    auto start = characters.begin();
    while (true) {
        const auto isBreak = [](const DisplayCharacter& c) {
            return c.codePoint == U'\n' || c.codePoint == U'\r';
        };
        // A paragraph ends at "\n" or "\r", and a "\r" directly followed by "\n" counts as one
        // break; text ending in a break gets a final empty line, so "a\n" gives two lines.
        const auto paragraphEnd = std::find_if(start, characters.end(), isBreak);
        breakParagraph(typeface, start, paragraphEnd, width, wordBreak, lines);
        if (paragraphEnd == characters.end()) {
            break;
        }
        start = paragraphEnd + 1;
        if (paragraphEnd->codePoint == U'\r' && start != characters.end() &&
            start->codePoint == U'\n') {
            ++start;
        }
    }
    return lines;
}

// Fills the part of the box inside the clip with the context's current background colour; an empty
// intersection draws nothing.
void fillClipped(DeviceContext& context, const Clip& clip, long long x, long long y,
                 long long width, long long height) {
    const long long left = std::max(x, clip.left);
    const long long top = std::max(y, clip.top);
    const long long right = std::min(x + width, clip.right);
    const long long bottom = std::min(y + height, clip.bottom);
    if (left < right && top < bottom) {
        fillSolid(context, static_cast<int>(left), static_cast<int>(top),
                  static_cast<int>(right - left), static_cast<int>(bottom - top),
                  context.backgroundColour());
    }
}

void drawGlyph(Bitmap& target, const Glyph& glyph, long long x, long long y, const Clip& clip,
               Pixel colour) {
    // Monochrome targets take a glyph pixel only at coverage 128 or more; other targets blend the
    // colour, scaled by coverage, over the existing pixel.
    const bool mask = target.isMonochrome();
    for (int row = 0; row < glyph.height; ++row) {
        const long long targetY = y + row;
        if (targetY < clip.top || targetY >= clip.bottom) {
            continue;
        }
        Pixel* line = target.row(static_cast<int>(targetY));
        const std::uint8_t* coverage =
            glyph.coverage.data() + static_cast<std::ptrdiff_t>(row) * glyph.width;
        for (int column = 0; column < glyph.width; ++column) {
            const long long targetX = x + column;
            const std::uint8_t amount = coverage[column];
            if (amount == 0 || targetX < clip.left || targetX >= clip.right) {
                continue;
            }
            Pixel& pixel = line[targetX];
            if (mask) {
                if (amount >= 128) {
                    pixel = colour;
                }
            } else {
                pixel = blendOver(pixel, scalePixel(colour, amount));
            }
        }
    }
}

void drawLine(DeviceContext& context, Typeface& typeface, const Line& line, long long x,
              long long top, const Clip& clip) {
    Bitmap& target = *context.target();
    const Pixel colour = solidPixel(target, context.textColour());
    // The line's top is given; glyphs hang from the baseline one ascent below it, each placed by
    // its own left and top offsets.
    const long long baseline = top + typeface.ascent();
    char32_t previous = 0;
    for (auto it = line.begin; it != line.end; ++it) {
        if (previous != 0) {
            x += typeface.kerning(previous, it->codePoint);
        }
        const Glyph& glyph = typeface.glyph(it->codePoint);
        drawGlyph(target, glyph, x + glyph.left, baseline - glyph.top, clip, colour);
        if (it->underlined) {
            // fillClipped paints in the background colour, so the text colour is swapped in for
            // the underline and the old background restored right after.
            const ColourValue background = context.setBackgroundColour(context.textColour());
            fillClipped(context, clip, x, baseline + typeface.underlinePosition(), glyph.advance,
                        typeface.underlineThickness());
            context.setBackgroundColour(background);
        }
        x += glyph.advance;
        previous = it->codePoint;
    }
}

Clip bitmapClip(const Bitmap& bitmap) {
    return {0, 0, bitmap.width(), bitmap.height()};
}

}  // namespace

TextExtent textExtent(DeviceContext& context, std::u16string_view text) {
    Typeface* typeface = typefaceOf(context);
    if (typeface == nullptr) {
        return {};
    }
    const Characters characters = decode(text, false);
    return {measure(*typeface, characters.begin(), characters.end()), typeface->lineHeight()};
}

int fitCharacters(DeviceContext& context, std::u16string_view text, int maxWidth) {
    Typeface* typeface = typefaceOf(context);
    if (typeface == nullptr) {
        return 0;
    }
    int width = 0;
    int units = 0;
    char32_t previous = 0;
    for (std::size_t index = 0; index < text.size();) {
        const DecodedCharacter decoded = decodeAt(text, index);
        if (previous != 0) {
            width += typeface->kerning(previous, decoded.codePoint);
        }
        width += typeface->glyph(decoded.codePoint).advance;
        if (width > maxWidth) {
            break;
        }
        units += decoded.units;
        index += static_cast<std::size_t>(decoded.units);
        previous = decoded.codePoint;
    }
    return units;
}

int drawText(DeviceContext& context, std::u16string_view text, EdgeRect& rectangle,
             unsigned format) {
    Typeface* typeface = typefaceOf(context);
    if (typeface == nullptr) {
        return 0;
    }
    const long long boxWidth = static_cast<long long>(rectangle.right) - rectangle.left;
    const long long boxHeight = static_cast<long long>(rectangle.bottom) - rectangle.top;
    // The box width is clamped to 0..2^30, so a reversed rectangle wraps each word onto its own
    // line rather than passing a negative width.
    const Characters characters = decode(text, (format & text_format::kNoPrefix) == 0);
    const std::vector<Line> lines =
        layOut(*typeface, characters, static_cast<int>(std::clamp<long long>(boxWidth, 0, 1 << 30)),
               (format & text_format::kWordBreak) != 0);
    const int lineHeight = typeface->lineHeight();
    // Empty text still lays out as one empty line, so the height is at least one line height.
    const long long textHeight = static_cast<long long>(lineHeight) * lines.size();
    // Measuring only: left and top stay, right gets the widest line's width and bottom the total
    // height.
    if ((format & text_format::kCalculateRectangle) != 0) {
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.width);
        }
        rectangle.right = rectangle.left + widest;
        rectangle.bottom = static_cast<int>(rectangle.top + textHeight);
        return static_cast<int>(textHeight);
    }
    Bitmap* target = context.target();
    if (target == nullptr) {
        return static_cast<int>(textHeight);
    }
    Clip clip = bitmapClip(*target);
    if ((format & text_format::kNoClip) == 0) {
        clip.left = std::max<long long>(clip.left, rectangle.left);
        clip.top = std::max<long long>(clip.top, rectangle.top);
        clip.right = std::min<long long>(clip.right, rectangle.right);
        clip.bottom = std::min<long long>(clip.bottom, rectangle.bottom);
    }
    long long y = rectangle.top;
    // With a 40-pixel box and two 15-pixel lines, centring moves down (40-30)/2 = 5 and kBottom
    // moves down 10; text taller than the box gets a negative offset. Centring wins when both
    // flags are set.
    if ((format & text_format::kVerticalCentre) != 0) {
        y += (boxHeight - textHeight) / 2;
    } else if ((format & text_format::kBottom) != 0) {
        y += boxHeight - textHeight;
    }
    for (const Line& line : lines) {
        long long x = rectangle.left;
        if ((format & text_format::kCentre) != 0) {
            // Per-line horizontal alignment; kCentre wins when kRight is also set.
            x += (boxWidth - line.width) / 2;
        } else if ((format & text_format::kRight) != 0) {
            x += boxWidth - line.width;
        }
        if (context.backgroundMode() == BackgroundMode::Opaque) {
            fillClipped(context, clip, x, y, line.width, lineHeight);
        }
        drawLine(context, *typeface, line, x, y, clip);
        y += lineHeight;
    }
    return static_cast<int>(textHeight);
}

// Unlike drawText, clipping is only to the bitmap, and the opaque box is filled even when the text
// is empty.
void textOut(DeviceContext& context, int x, int y, const EdgeRect* opaqueBox,
             std::u16string_view text) {
    Bitmap* target = context.target();
    if (target == nullptr) {
        return;
    }
    const Clip clip = bitmapClip(*target);
    if (opaqueBox != nullptr) {
        fillClipped(context, clip, opaqueBox->left, opaqueBox->top,
                    static_cast<long long>(opaqueBox->right) - opaqueBox->left,
                    static_cast<long long>(opaqueBox->bottom) - opaqueBox->top);
    }
    if (text.empty()) {
        return;
    }
    Typeface* typeface = typefaceOf(context);
    if (typeface == nullptr) {
        return;
    }
    const Characters characters = decode(text, false);
    const Line line{characters.begin(), characters.end(),
                    measure(*typeface, characters.begin(), characters.end())};
    drawLine(context, *typeface, line, x, y, clip);
}

}  // namespace platform
