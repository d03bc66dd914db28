#pragma once

namespace game {

// One row of the high-score table.
struct ScoreEntry {
    int levels = 0;  // levels completed in that game
    int points = 0;

    friend bool operator==(const ScoreEntry&, const ScoreEntry&) = default;
};

}  // namespace game
