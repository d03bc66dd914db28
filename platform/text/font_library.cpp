/*
 * Finds font files through fontconfig and keeps the single FreeType library that faces are opened
 * with. fontLibrary creates the library on its first call and returns the same handle afterwards,
 * or null if FreeType failed to start. matchFont converts a UTF-16 family name to UTF-8, builds a
 * pattern asking for that family, then a fallback family, the weight and an upright slant, and
 * reads the path, face index and actual weight of the best match.
 */
#include "platform/text/font_library.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace platform {

namespace {

// Owns the FreeType library; a failed FT_Init_FreeType leaves the handle null so callers can test
// it and the destructor skips the release.
struct LibraryHolder {
    FT_Library library = nullptr;
    LibraryHolder() {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
        }
    }
    ~LibraryHolder() {
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

struct PatternRelease {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternRelease>;

// A high surrogate followed by a low one is joined into one code point above 0xFFFF, then each
// code point is written as one to four bytes, e.g. U+00E9 becomes 0xC3 0xA9.
std::string toUtf8(const std::u16string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

}  // namespace

FT_Library fontLibrary() {
    // A function-local static, so the library is created once, on first use, and released at
    // program exit.
    static LibraryHolder holder;
    return holder.library;
}

std::optional<FontFile> matchFont(const std::u16string& family, int weight) {
    if (FcInit() == FcFalse) {
        return std::nullopt;
    }
    Pattern pattern(FcPatternCreate());
    if (!pattern) {
        return std::nullopt;
    }
    const std::string name = toUtf8(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    // A family the machine lacks falls back to the always-installed face
    // before fontconfig's general default.
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // fontconfig has its own weight scale, so the OpenType value (400 regular, 700 bold) is
    // converted first.
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, FcWeightFromOpenType(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // The two substitutions fill in the defaults the pattern lacks, which FcFontMatch expects to
    // have been done.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    Pattern match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) {
        return std::nullopt;
    }
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || file == nullptr) {
        return std::nullopt;
    }
    FontFile found;
    found.path = reinterpret_cast<const char*>(file);
    // Files holding several faces need the face index; when the match has none it stays 0.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
    int matchedWeight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &matchedWeight);
    found.bold = matchedWeight >= FC_WEIGHT_BOLD;
    return found;
}

}  // namespace platform

// fontconfig keeps a few allocations of its configuration that it never
// frees; without this, leak checks of sanitizer builds would fail every
// program that draws text. Ignored by builds without a sanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
