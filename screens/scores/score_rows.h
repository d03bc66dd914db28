#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "gfx/colour.h"

namespace screens {

// The rank column is one digit wide, so nine rows at most are shown.
inline constexpr int kShownRows = 9;
inline constexpr int kTitleText = 107;
inline constexpr int kLevelWordText = 108;
// Longer row texts are cut.
inline constexpr std::size_t kLongestRowText = 63;
// The widest level text that is measured for the level column.
inline constexpr std::size_t kLongestMeasuredText = 255;

// The language's word for a level followed by the number, e.g. "Level 3".
std::u16string levelText(std::u16string_view number, std::size_t longest = kLongestMeasuredText);

// The texts of the row at rank index (from 0): its rank counted from 1,
// and "-" for level and points when the table has no entry there.
struct ScoreRowTexts {
    std::u16string rank;
    std::u16string level;
    std::u16string points;
};

ScoreRowTexts scoreRowTexts(int index, bool present, int levels, int points);

// Text colours of a row; a highlighted row is outlined in the second colour.
struct ScoreCellColours {
    gfx::Colour text;
    gfx::Colour outline;
};

struct ScoreRowColours {
    ScoreCellColours rank;
    ScoreCellColours other;  // level and points
};

ScoreRowColours scoreRowColours(bool highlighted);

}  // namespace screens
