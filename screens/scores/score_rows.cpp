/*
 * Builds the UTF-16 texts and the colour pairs of one high-score row; numbers become decimal
 * digits and every text is cut to a given length.
 */
#include "screens/scores/score_rows.h"

#include "platform/shell/language.h"

namespace screens {

namespace {

constexpr char16_t kNoEntry[] = u"-";
constexpr gfx::Colour kRankColour{255, 0, 216, 255};

// The digits are ASCII, so widening each char to char16_t keeps them unchanged.
std::u16string decimal(int value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string cut(std::u16string text, std::size_t longest) {
    if (text.size() > longest) {
        text.resize(longest);
    }
    return text;
}

}  // namespace

std::u16string levelText(std::u16string_view number, std::size_t longest) {
    const char16_t* word = platform::text(kLevelWordText);
    // Without a language text only the space and the number remain.
    std::u16string text = word ? std::u16string(word) : std::u16string();
    text += u' ';
    text += number;
    return cut(std::move(text), longest);
}

ScoreRowTexts scoreRowTexts(int index, bool present, int levels, int points) {
    ScoreRowTexts texts;
    // Row index 0 shows rank 1.
    texts.rank = cut(decimal(index + 1), kLongestRowText);
    texts.level = present ? levelText(decimal(levels), kLongestRowText) : kNoEntry;
    texts.points = present ? cut(decimal(points), kLongestRowText) : kNoEntry;
    return texts;
}

ScoreRowColours scoreRowColours(bool highlighted) {
    if (highlighted) {
        // Highlighted rows use palette colours 0 and 3 as text, with 1 and 7 as outlines; other
        // rows use the fixed rank colour or palette colour 6 for both.
        return {{gfx::Palette[0], gfx::Palette[1]}, {gfx::Palette[3], gfx::Palette[7]}};
    }
    return {{kRankColour, kRankColour}, {gfx::Palette[6], gfx::Palette[6]}};
}

}  // namespace screens
