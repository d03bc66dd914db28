#include <algorithm>
#include <cstdint>

#include "game/game_state.h"
#include "platform/settings/setting_text.h"
#include "platform/settings/settings_store.h"

namespace game {

namespace {

constexpr char kSettingsKey[] = "Software\\Varnoth\\Tandrel\\";
constexpr std::size_t kScoreBytes = 84;
constexpr int kTableSize = 10;

std::int32_t readI32(const std::vector<std::uint8_t>& data, std::size_t offset) {
    return static_cast<std::int32_t>(data[offset] | (data[offset + 1] << 8) |
                                     (data[offset + 2] << 16) |
                                     (static_cast<std::uint32_t>(data[offset + 3]) << 24));
}

void writeI32(std::vector<std::uint8_t>& data, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) {
        data[offset + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Highest points first, comparing them as unsigned numbers; equal points keep
// their order, so an older entry stays above a newer one.
void sortTable(std::vector<ScoreEntry>& scores) {
    std::stable_sort(scores.begin(), scores.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
        return static_cast<std::uint32_t>(a.points) > static_cast<std::uint32_t>(b.points);
    });
}

}  // namespace

// Each value is read on its own, so a damaged "pack" costs only the pack
// choice. A value that exists but cannot be used is remembered as not to be
// written: it stays on disk as it is until the player replaces it.
void GameState::loadSettings() {
    scores.clear();
    mayWritePack_ = readPackName() || !platform::settingExists(kSettingsKey, "pack");
    mayWriteScores_ = readScores() || !platform::settingExists(kSettingsKey, "score");
}

bool GameState::readPackName() {
    const auto pack = platform::readSetting(kSettingsKey, "pack");
    const auto name = pack ? platform::settingText(*pack) : std::nullopt;
    if (!name) {
        return false;
    }
    packName = *name;
    return true;
}

bool GameState::readScores() {
    const auto score = platform::readSetting(kSettingsKey, "score");
    if (!score || score->type != platform::SettingType::Binary ||
        score->data.size() != kScoreBytes) {
        return false;
    }
    // A count that does not fit the 84 bytes means the value is not a table.
    const std::int32_t count = readI32(score->data, 0);
    if (count < 0 || count > kTableSize) {
        return false;
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        scores.push_back({readI32(score->data, 4 + 8 * i), readI32(score->data, 8 + 8 * i)});
    }
    sortTable(scores);
    return true;
}

void GameState::saveSettings() const {
    std::vector<std::pair<std::string, platform::SettingValue>> values;
    if (mayWriteScores_) {
        std::vector<std::uint8_t> table(kScoreBytes, 0);
        const std::size_t count = std::min<std::size_t>(scores.size(), kTableSize);
        writeI32(table, 0, static_cast<std::int32_t>(count));
        for (std::size_t i = 0; i < count; ++i) {
            writeI32(table, 4 + 8 * i, scores[i].levels);
            writeI32(table, 8 + 8 * i, scores[i].points);
        }
        values.emplace_back(
            "score", platform::SettingValue{platform::SettingType::Binary, std::move(table)});
    }
    if (mayWritePack_) {
        values.emplace_back("pack", platform::textSetting(packName));
    }
    if (values.empty()) {
        return;
    }
    // A failed write is not reported: the game goes on with what it has.
    static_cast<void>(platform::writeSettings(kSettingsKey, values));
}

void GameState::recordScore() {
    scores.push_back({levelsCompleted, points});
    sortTable(scores);
    if (scores.size() > static_cast<std::size_t>(kTableSize)) {
        scores.pop_back();
    }
    // The table now holds the player's own games, whatever was stored before;
    // saved at once, so that a crash before shutdown cannot lose the game.
    mayWriteScores_ = true;
    saveSettings();
}

bool GameState::scoreAt(int index, int& levelsOut, int& pointsOut, bool& isCurrent) const {
    if (index < 0 || static_cast<std::size_t>(index) >= scores.size()) {
        levelsOut = pointsOut = 0;
        isCurrent = false;
        return false;
    }
    const ScoreEntry& entry = scores[static_cast<std::size_t>(index)];
    levelsOut = entry.levels;
    pointsOut = entry.points;
    isCurrent = entry.levels == levelsCompleted && entry.points == points;
    return true;
}

}  // namespace game
