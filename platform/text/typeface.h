#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

struct TypefaceDescription {
    int pixelHeight = 12;  // character height: the em square, without internal leading
    int weight = 400;      // 700 and above is bold
    bool antialiased = false;
    std::u16string face;  // resolved through fontconfig to what the machine has
};

// One rendered glyph: coverage 0..255 per pixel (only 0 and 255 for
// glyphs that are not antialiased), placed relative to the pen position on
// the baseline.
struct Glyph {
    int left = 0;  // from the pen position to the first column
    int top = 0;   // from the baseline up to the first row
    int width = 0;
    int height = 0;
    int advance = 0;  // whole pixels, hinted
    std::vector<std::uint8_t> coverage;
};

// A font made from a description: a FreeType face at one pixel size, with
// the glyphs it has rendered kept for the next paint.
class Typeface {
public:
    // Null when no font file matches (fontconfig always offers a fallback,
    // so in practice only when fonts are missing altogether) or it cannot be loaded.
    [[nodiscard]] static std::unique_ptr<Typeface> create(const TypefaceDescription& description);

    Typeface(const Typeface&) = delete;
    Typeface& operator=(const Typeface&) = delete;
    ~Typeface();

    const TypefaceDescription& description() const { return description_; }
    bool isBold() const { return description_.weight >= 700; }
    int ascent() const { return ascent_; }
    int descent() const { return descent_; }
    int lineHeight() const { return ascent_ + descent_; }
    int underlinePosition() const { return underlinePosition_; }  // below the baseline
    int underlineThickness() const { return underlineThickness_; }

    const Glyph& glyph(char32_t character);
    // The pixels to add between two neighbouring characters (usually negative).
    int kerning(char32_t left, char32_t right);
    bool hasKerning() const;

private:
    struct Face;
    Typeface(TypefaceDescription description, std::unique_ptr<Face> face);

    TypefaceDescription description_;
    std::unique_ptr<Face> face_;
    int ascent_ = 0;
    int descent_ = 0;
    int underlinePosition_ = 1;
    int underlineThickness_ = 1;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace platform
