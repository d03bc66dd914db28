/*
 * Serialises a GameState with gameStateJson and parses it back. The test checks that the object
 * has exactly the listed field names and the set values. packName must survive quotes, backslashes
 * and non-ASCII characters. Reset pointers must come out as null or false.
 */
#include "game/game_state_json.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/game/game_fixture.h"

namespace {

using game::GameState;
using GameStateJsonTest = GameFixture;

TEST_F(GameStateJsonTest, HoldsEveryFieldUnderItsOwnName) {
    // The test pack makes the state load three levels, so levelOrder has 3 entries and packModule
    // is set.
    addTestPack("classic");
    GameState state;
    state.packName = u"quote\" back\\ \u00e9";
    state.scores = {{2, 340}};
    state.differences[1] = {10, 20, 30, 16};
    state.found[1] = true;
    // From the default phase, this gives phase Paused (written as 2) and previous Idle (written as
    // 0), since phases are written as numbers.
    state.setPhase(game::GamePhase::Paused);
    state.points = 1234;
    state.comboCounts = {1, 2, 3, 4};

    const auto json = nlohmann::json::parse(game::gameStateJson(state));

    const char* fields[] = {"levelsCompleted", "hintsLeft",      "levelFinds",  "timeLimit",
                            "timeLeft",        "levelCount",     "orderPos",    "levelOrder",
                            "points",          "comboCounts",    "comboLength", "scores",
                            "phase",           "previousPhase",  "levelWon",    "tutorial",
                            "tutorialStep",    "differences",    "found",       "differenceOrder",
                            "differenceCount", "differenceSide", "missMarker",  "foundCount",
                            "pictureWidth",    "pictureHeight",  "packModule",  "packName"};
    for (const char* field : fields) {
        EXPECT_TRUE(json.contains(field)) << field;
    }
    // Comparing the size with the list also rules out any extra field.
    EXPECT_EQ(json.size(), std::size(fields));
    EXPECT_EQ(json["points"], 1234);
    EXPECT_EQ(json["phase"], 2);
    EXPECT_EQ(json["previousPhase"], 0);
    EXPECT_EQ(json["comboCounts"], nlohmann::json({1, 2, 3, 4}));
    EXPECT_EQ(json["levelOrder"].size(), 3u);
    // All 20 difference slots are written, each as a four-number array.
    EXPECT_EQ(json["differences"].size(), 20u);
    EXPECT_EQ(json["differences"][1], nlohmann::json({10, 20, 30, 16}));
    EXPECT_EQ(json["found"][1], true);
    EXPECT_EQ(json["scores"][0]["points"], 340);
    EXPECT_EQ(json["packModule"], true);
    EXPECT_EQ(json["packName"], "quote\" back\\ \u00e9");

    // With these reset, levelOrder is written as null, while packModule only says whether a module
    // is loaded.
    state.levelOrder.reset();
    state.packModule.reset();
    const auto empty = nlohmann::json::parse(game::gameStateJson(state));
    EXPECT_TRUE(empty["levelOrder"].is_null());
    EXPECT_EQ(empty["packModule"], false);
}

}  // namespace
