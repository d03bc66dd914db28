/*
 * Totals a finished level's points in 64-bit sums, so large counts cannot wrap before the result
 * is capped and narrowed back to int.
 */
#include "screens/play/scoring.h"

#include <algorithm>

namespace screens {

namespace {

constexpr int kPointsPerSecond = 10;
constexpr long long kMostPoints = 9'999'999;
constexpr int kComboPoints[] = {200, 500, 1500, 5000};

}  // namespace

int comboBonus(const game::GameState& state, int length) {
    if (length < 2 || length > 5) {
        return 0;
    }
    // Lengths 2 to 5 map to indices 0 to 3 of both the points table and comboCounts; e.g. three
    // combos of length 4 give 1,500 × 3 = 4,500.
    const auto index = static_cast<std::size_t>(length - 2);
    const long long bonus = static_cast<long long>(kComboPoints[index]) * state.comboCounts[index];
    return static_cast<int>(std::clamp<long long>(bonus, 0, kMostPoints));
}

void addLevelPoints(game::GameState& state) {
    long long total = static_cast<long long>(state.points) +
                      static_cast<long long>(kPointsPerSecond) * state.timeLeft;
    for (int length = 2; length <= 5; ++length) {
        total += comboBonus(state, length);
    }
    // E.g. 12,000 points with 30 seconds left and no combos gives 12,300.
    state.points = static_cast<int>(std::min(total, kMostPoints));
}

}  // namespace screens
