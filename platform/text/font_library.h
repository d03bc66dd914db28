#pragma once

#include <ft2build.h>

#include <filesystem>
#include <optional>
#include <string>
#include FT_FREETYPE_H

namespace platform {

// The one FreeType library of the program, made on first use.
FT_Library fontLibrary();

struct FontFile {
    std::filesystem::path path;
    int index = 0;
    bool bold = false;  // the file's own weight is bold
};

// What fontconfig offers for a family name and weight: the best match on
// this machine, which for a family it does not know is its default
// sans-serif face. Empty only when fontconfig finds no font at all.
std::optional<FontFile> matchFont(const std::u16string& family, int weight);

}  // namespace platform
