/*
 * Wraps one FreeType face opened at a fixed pixel height. create asks fontconfig for a file, opens
 * it and sets its size, and the constructor reads line metrics and underline geometry from the
 * sized face. glyph renders characters on demand, antialiased or one-bit, into coverage bitmaps
 * cached in glyphs_, and kerning gives pair adjustments in whole pixels.
 */
#include "platform/text/typeface.h"

#include <algorithm>

#include "platform/text/font_library.h"

#include FT_SYNTHESIS_H

namespace platform {

struct Typeface::Face {
    FT_Face handle = nullptr;
    bool emboldened = false;  // bold asked for but the file is a regular face
    ~Face() {
        if (handle != nullptr) {
            FT_Done_Face(handle);
        }
    }
};

namespace {

// FreeType sizes are 26.6 fixed point; adding 32 before the shift rounds to the nearest pixel, so
// 96 (1.5 pixels) becomes 2.
int roundedPixels(FT_Pos value) {
    return static_cast<int>((value + 32) >> 6);
}

}  // namespace

std::unique_ptr<Typeface> Typeface::create(const TypefaceDescription& description) {
    FT_Library library = fontLibrary();
    if (library == nullptr || description.pixelHeight <= 0) {
        return nullptr;
    }
    const auto file = matchFont(description.face, description.weight);
    if (!file) {
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // Nulling the handle keeps ~Face from releasing a face that was never opened.
    if (FT_New_Face(library, file->path.c_str(), file->index, &face->handle) != 0) {
        face->handle = nullptr;
        return nullptr;
    }
    if (FT_Set_Pixel_Sizes(face->handle, 0, static_cast<FT_UInt>(description.pixelHeight)) != 0) {
        return nullptr;
    }
    // A weight of 700 or more asked of a file that is not bold is imitated by emboldening each
    // glyph outline.
    face->emboldened = description.weight >= 700 && !file->bold;
    return std::unique_ptr<Typeface>(new Typeface(description, std::move(face)));
}

Typeface::Typeface(TypefaceDescription description, std::unique_ptr<Face> face)
    : description_(std::move(description)), face_(std::move(face)) {
    const FT_Size_Metrics& metrics = face_->handle->size->metrics;
    ascent_ = roundedPixels(metrics.ascender);
    // The descender is negative below the baseline, so it is negated into a positive descent.
    descent_ = roundedPixels(-metrics.descender);
    if (FT_IS_SCALABLE(face_->handle)) {
        const FT_Fixed scale = metrics.y_scale;
        // Underline values are in font units, position negative below the baseline; they are
        // scaled to pixels, negated into a distance below the baseline and held at 1 pixel or
        // more. Faces that are not scalable keep the initial values.
        underlinePosition_ =
            std::max(1, roundedPixels(-FT_MulFix(face_->handle->underline_position, scale)));
        underlineThickness_ =
            std::max(1, roundedPixels(FT_MulFix(face_->handle->underline_thickness, scale)));
    }
}

Typeface::~Typeface() = default;

bool Typeface::hasKerning() const {
    return FT_HAS_KERNING(face_->handle);
}

int Typeface::kerning(char32_t left, char32_t right) {
    if (!hasKerning()) {
        return 0;
    }
    FT_Vector delta{0, 0};
    const FT_UInt leftIndex = FT_Get_Char_Index(face_->handle, left);
    const FT_UInt rightIndex = FT_Get_Char_Index(face_->handle, right);
    // Character index 0 is the missing glyph, which has no kerning.
    if (leftIndex == 0 || rightIndex == 0 ||
        FT_Get_Kerning(face_->handle, leftIndex, rightIndex, FT_KERNING_DEFAULT, &delta) != 0) {
        return 0;
    }
    return roundedPixels(delta.x);
}

const Glyph& Typeface::glyph(char32_t character) {
    const auto cached = glyphs_.find(character);
    if (cached != glyphs_.end()) {
        return cached->second;
    }
    // The entry is made before loading, so a character that fails to load or render stays cached
    // as an empty glyph and is not retried.
    Glyph& glyph = glyphs_[character];
    FT_Face face = face_->handle;
    const bool smooth = description_.antialiased;
    const FT_Int32 flags = FT_LOAD_DEFAULT | (smooth ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
    if (FT_Load_Char(face, character, flags) != 0) {
        return glyph;  // an empty glyph that takes no room
    }
    if (face_->emboldened) {
        FT_GlyphSlot_Embolden(face->glyph);
    }
    if (FT_Render_Glyph(face->glyph, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) {
        return glyph;
    }
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.advance = roundedPixels(slot->advance.x);
    glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
        const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            std::uint8_t value = 0;
            if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) {
                // One-bit rows pack eight pixels per byte, most significant bit first: x = 10
                // reads byte 1 with mask 0x20.
                value = (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? 255 : 0;
            } else {
                value = row[x];
            }
            glyph.coverage[static_cast<std::size_t>(y) * glyph.width + x] = value;
        }
    }
    return glyph;
}

}  // namespace platform
