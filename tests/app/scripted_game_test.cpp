#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/settings/settings_store.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Plays the built game with its classic pack through `tandrel --headless
// --script`, as a tool outside the game would: every run starts again from
// the same seed and replays the moves made so far, and the next level's
// differences are read from the state the run prints at its end.
class ScriptedGame : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = fs::path(::testing::TempDir()) / "tandrel-scripted" / info->name();
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { platform::setSettingsFolder({}); }

    // The last state line of a run of the moves so far and then `state`.
    json stateAfter(const std::string& moves) {
        const fs::path script = folder / "script.txt";
        std::ofstream(script) << moves << "state\n";
        const std::string command = std::string(TANDREL_PROGRAM_DIR) + "/tandrel --seed 7 " +
                                    "--config-dir '" + (folder / "config").string() +
                                    "' --headless --script '" + script.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return {};
        }
        std::string last;
        std::array<char, 65536> buffer;
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            last = buffer.data();
        }
        EXPECT_EQ(pclose(pipe), 0) << last;
        return json::parse(last, nullptr, false);
    }

    // Taps at the middle of each played difference on the top copy, one
    // right after the other.
    static std::string findAll(const json& state) {
        const json& game = state["game"];
        const json& layout = state["layout"];
        const int shownWidth = layout["shownWidth"];
        const int shownHeight = layout["shownHeight"];
        const int sourceWidth = layout["sourceWidth"];
        const int sourceHeight = layout["sourceHeight"];
        std::string moves;
        for (int slot = 0; slot < 5; ++slot) {
            const json& d = game["differences"][game["differenceOrder"][slot].get<int>()];
            const int x = layout["pictureLeft"].get<int>() +
                          (d[0].get<int>() + d[2].get<int>() / 2) * shownWidth / sourceWidth;
            const int y = layout["pictureTop"].get<int>() +
                          (d[1].get<int>() + d[3].get<int>() / 2) * shownHeight / sourceHeight;
            moves += "tap " + std::to_string(x) + " " + std::to_string(y) + "\n";
        }
        return moves;
    }

    fs::path folder;
};

TEST_F(ScriptedGame, TwoWonLevelsAndALostOneEndInTheSettingsFile) {
    // The menu's title runs, then its first entry starts a new game.
    std::string moves = "wait 1200\nkey Enter\n";
    for (int level = 1; level <= 2; ++level) {
        const json state = stateAfter(moves);
        ASSERT_TRUE(state.is_object());
        ASSERT_EQ(state["screen"], 1);
        ASSERT_EQ(state["game"]["levelsCompleted"], level - 1);
        ASSERT_EQ(state["game"]["phase"], 1);
        // The last mark blinks, the title settles, the prompt invites a tap.
        moves += findAll(state) + "wait 1700\nwait 1400\n";
        const json won = stateAfter(moves);
        ASSERT_EQ(won["game"]["phase"], 3) << "level " << level;
        ASSERT_EQ(won["game"]["levelWon"], true) << "level " << level;
        ASSERT_EQ(won["layout"]["promptAnimation"], true) << "level " << level;
        moves += "tap 10 10\n";
    }
    // The third level runs out of time.
    moves += "wait 130000\nwait 1100\n";
    const json lost = stateAfter(moves);
    ASSERT_EQ(lost["game"]["phase"], 3);
    ASSERT_EQ(lost["game"]["levelWon"], false);
    moves += "tap 10 10\n";
    const json over = stateAfter(moves);
    EXPECT_EQ(over["screen"], 3);
    const int points = over["game"]["points"];
    EXPECT_GT(points, 2 * 5000) << "two chains of five finds and the time bonuses";
    EXPECT_EQ(over["game"]["scores"][0]["levels"], 2);
    EXPECT_EQ(over["game"]["scores"][0]["points"], points);

    platform::setSettingsFolder(folder / "config");
    const auto stored = platform::readSetting("Software\\Varnoth\\Tandrel\\", "score");
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->data.size(), 84u);
    const auto word = [&](std::size_t at) {
        return stored->data[at] | (stored->data[at + 1] << 8) | (stored->data[at + 2] << 16) |
               (stored->data[at + 3] << 24);
    };
    EXPECT_EQ(word(0), 1) << "one game in the table";
    EXPECT_EQ(word(4), 2);
    EXPECT_EQ(word(8), points);
}

}  // namespace
