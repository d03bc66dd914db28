/*
 * Tests GameState's defaults without a pack, the bookkeeping of resetGame and nextLevel, tiered
 * time limits per device type, reshuffling the level order once every level is played, the
 * tutorial level, difference shuffling and the phase history. It also checks the shuffle's random
 * draw counts and its fairness, and that the singleton keeps its score across destroy and
 * re-create. drawsTaken measures the draws by replaying the same seed.
 */
#include "game/game_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <vector>

#include "platform/shell/random.h"
#include "tests/game/game_fixture.h"

namespace {

using game::GamePhase;
using game::GameState;

// Copies levelCount entries, so levelOrder must be non-null.
std::vector<int> orderOf(const GameState& state) {
    return {state.levelOrder.get(), state.levelOrder.get() + state.levelCount};
}

// Sorts a copy and compares it with 0 to count-1; an empty vector passes for count 0.
bool isPermutation(std::vector<int> values, int count) {
    std::sort(values.begin(), values.end());
    std::vector<int> expected(static_cast<std::size_t>(count));
    std::iota(expected.begin(), expected.end(), 0);
    return values == expected;
}

// How many draws an operation took: the draws that follow it are looked up
// in the sequence the same seed gives (four in a row, so no chance match).
template <typename Operation>
int drawsTaken(Operation operation) {
    constexpr std::size_t kFollowing = 4;
    // Both passes start from the same seed, so a position in the sequence equals the number of
    // draws taken. For example, two draws inside operation put the match at index 2.
    platform::fixRandomSeed(1234);
    operation();
    std::vector<int> following;
    for (std::size_t i = 0; i < kFollowing; ++i) {
        following.push_back(platform::drawRandom());
    }
    platform::fixRandomSeed(1234);
    std::vector<int> sequence;
    for (int i = 0; i < 200'000; ++i) {
        sequence.push_back(platform::drawRandom());
    }
    const auto found =
        std::search(sequence.begin(), sequence.end(), following.begin(), following.end());
    // Returns -1 when the four draws do not appear within 200000 draws of the seed.
    return found == sequence.end() ? -1 : static_cast<int>(found - sequence.begin());
}

using GameStateTest = GameFixture;

// No pack exists in the test's program folder, so the built-in 37 levels and the 240 by 155
// picture size stay.
TEST_F(GameStateTest, WithoutAPackTheDefaultsStay) {
    GameState state;
    EXPECT_EQ(state.packName, u"classic");
    EXPECT_EQ(state.packModule, nullptr);
    EXPECT_EQ(state.levelCount, 37);
    EXPECT_EQ(state.pictureWidth, 240);
    EXPECT_EQ(state.pictureHeight, 155);
    EXPECT_TRUE(state.scores.empty());
    EXPECT_EQ(state.currentLevelIndex(), 0);
}

TEST_F(GameStateTest, ANewGameStartsFresh) {
    // Every field gets a non-default value first, so each check proves that resetGame wrote it.
    GameState state;
    state.hintsLeft = 1;
    state.timeLimit = state.timeLeft = 7;
    state.levelsCompleted = state.levelFinds = state.points = state.comboLength = 9;
    state.orderPos = 3;
    state.comboCounts = {1, 2, 3, 4};
    state.tutorialStep = 4;
    state.tutorial = true;
    state.setPhase(GamePhase::Paused);
    state.levelWon = true;
    state.foundCount = 2;

    state.resetGame();

    EXPECT_EQ(state.hintsLeft, 5);
    EXPECT_EQ(state.timeLimit, 130);
    EXPECT_EQ(state.timeLeft, 130);
    EXPECT_EQ(state.points, 0);
    EXPECT_EQ(state.levelsCompleted, 0);
    EXPECT_EQ(state.levelFinds, 0);
    EXPECT_EQ(state.comboLength, 0);
    EXPECT_EQ(state.orderPos, 0);
    EXPECT_EQ(state.tutorialStep, 0);
    EXPECT_EQ(state.comboCounts, (std::array<int, 4>{}));
    EXPECT_FALSE(state.tutorial);
    EXPECT_EQ(state.phase, GamePhase::Idle);
    EXPECT_EQ(state.previousPhase, GamePhase::Idle);
    ASSERT_NE(state.levelOrder, nullptr);
    EXPECT_TRUE(isPermutation(orderOf(state), 37));
    // The level start sets these, not a new game.
    EXPECT_TRUE(state.levelWon);
    EXPECT_EQ(state.foundCount, 2);
}

TEST_F(GameStateTest, TimeLimitFollowsTheTiers) {
    struct Tier {
        int firstCompleted;
        int lastCompleted;
        int seconds;
    };
    // After 1 to 36 completed levels the limit is 130 seconds, then 90, 60 and 30. Smartphone adds
    // 60, so after 40 levels it gets 150.
    const Tier tiers[] = {{1, 36, 130}, {37, 73, 90}, {74, 110, 60}, {111, 150, 30}};
    for (const bool smartphone : {false, true}) {
        SCOPED_TRACE(smartphone ? "Smartphone" : "PocketPC");
        platform::setDeviceType(smartphone ? u"Smartphone" : u"PocketPC");
        GameState state;
        state.resetGame();
        EXPECT_EQ(state.timeLimit, 130);  // the first level never gets the bonus
        for (const Tier& tier : tiers) {
            while (state.levelsCompleted < tier.lastCompleted) {
                state.nextLevel();
                if (state.levelsCompleted >= tier.firstCompleted) {
                    ASSERT_EQ(state.timeLimit, tier.seconds + (smartphone ? 60 : 0))
                        << "after " << state.levelsCompleted << " levels";
                    ASSERT_EQ(state.timeLeft, state.timeLimit);
                }
            }
        }
    }
}

// nextLevel keeps points, clears the per-level counters, and moves to the next order position.
TEST_F(GameStateTest, NextLevelClearsTheLevelsProgress) {
    GameState state;
    state.resetGame();
    state.levelFinds = 4;
    state.comboCounts = {1, 1, 1, 1};
    state.comboLength = 3;
    state.points = 500;
    state.nextLevel();
    EXPECT_EQ(state.levelsCompleted, 1);
    EXPECT_EQ(state.levelFinds, 0);
    EXPECT_EQ(state.comboCounts, (std::array<int, 4>{}));
    EXPECT_EQ(state.comboLength, 0);
    EXPECT_EQ(state.orderPos, 1);
    EXPECT_EQ(state.points, 500);
}

TEST_F(GameStateTest, OrderIsShuffledAnewAfterLevelCountWins) {
    addTestPack("classic");
    GameState state;
    ASSERT_NE(state.packModule, nullptr);
    ASSERT_EQ(state.levelCount, 3);
    EXPECT_TRUE(isPermutation(orderOf(state), 3));
    EXPECT_EQ(state.currentLevelIndex(), state.levelOrder[0]);
    state.nextLevel();
    state.nextLevel();
    EXPECT_EQ(state.orderPos, 2);
    EXPECT_EQ(state.currentLevelIndex(), state.levelOrder[2]);

    // Seeding 99 both here and before shuffling {0,1,2} gives equal results. This shows that the
    // wrap to position 0 shuffles a fresh 0 to 2 order and uses those draws first.
    platform::fixRandomSeed(99);
    state.nextLevel();
    std::vector<int> expected = {0, 1, 2};
    platform::fixRandomSeed(99);
    GameState::shuffle(expected.data(), expected.data() + 3);

    EXPECT_EQ(state.levelsCompleted, 3);
    EXPECT_EQ(state.orderPos, 0);
    EXPECT_EQ(orderOf(state), expected);
    EXPECT_EQ(state.currentLevelIndex(), expected[0]);
}

TEST_F(GameStateTest, TutorialAlwaysPlaysLevelZero) {
    addTestPack("classic");
    GameState state;
    // With the tutorial set, any order position plays level 0. With no level order, level 0 is
    // played too.
    state.tutorial = true;
    for (int position = 0; position < 3; ++position) {
        state.orderPos = position;
        EXPECT_EQ(state.currentLevelIndex(), 0);
    }
    state.tutorial = false;
    state.levelOrder.reset();
    EXPECT_EQ(state.currentLevelIndex(), 0);
}

TEST_F(GameStateTest, PrepareDifferencesShufflesTheLevelsDifferences) {
    GameState state;
    // Slot 7 is filled with -1 to show prepareDifferences writes only the first differenceCount
    // entries.
    state.differenceCount = 7;
    state.differenceOrder.fill(-1);
    state.differenceSide.fill(-1);
    state.foundCount = 3;
    state.missMarker = 4;
    std::map<std::vector<int>, int> seen;
    for (int play = 0; play < 50; ++play) {
        state.prepareDifferences();
        const std::vector<int> order(state.differenceOrder.begin(),
                                     state.differenceOrder.begin() + 7);
        ASSERT_TRUE(isPermutation(order, 7));
        for (int i = 0; i < 7; ++i) {
            ASSERT_TRUE(state.differenceSide[static_cast<std::size_t>(i)] == 0 ||
                        state.differenceSide[static_cast<std::size_t>(i)] == 1);
        }
        EXPECT_EQ(state.differenceOrder[7], -1);
        EXPECT_EQ(state.differenceSide[7], -1);
        seen[order] += 1;
    }
    EXPECT_GT(seen.size(), 40u);  // 50 plays of 5040 orders hardly ever repeat
    EXPECT_EQ(state.foundCount, 0);
    EXPECT_EQ(state.missMarker, 0);
}

// Setting the phase it already has leaves previousPhase alone, so the second Paused still
// remembers Playing.
TEST_F(GameStateTest, SetPhaseRemembersOnlyRealChanges) {
    struct Step {
        GamePhase to;
        GamePhase phase;
        GamePhase previous;
    };
    const Step steps[] = {
        {GamePhase::Playing, GamePhase::Playing, GamePhase::Idle},
        {GamePhase::Paused, GamePhase::Paused, GamePhase::Playing},
        {GamePhase::Paused, GamePhase::Paused, GamePhase::Playing},
        {GamePhase::LevelOver, GamePhase::LevelOver, GamePhase::Paused},
        {GamePhase::LevelOver, GamePhase::LevelOver, GamePhase::Paused},
        {GamePhase::Idle, GamePhase::Idle, GamePhase::LevelOver},
    };
    GameState state;
    state.resetGame();
    for (const Step& step : steps) {
        state.setPhase(step.to);
        EXPECT_EQ(state.phase, step.phase);
        EXPECT_EQ(state.previousPhase, step.previous);
    }
}

TEST(ShuffleTest, IsAPermutationWithOneDrawPerStep) {
    // A count of n takes n - 1 draws, and 0 or 1 take none; even 32767 values take one draw per
    // step.
    for (const int count : {0, 1, 2, 3, 10, 37, 32767}) {
        SCOPED_TRACE(count);
        std::vector<int> values(static_cast<std::size_t>(count));
        std::iota(values.begin(), values.end(), 0);
        const int draws =
            drawsTaken([&] { GameState::shuffle(values.data(), values.data() + count); });
        EXPECT_EQ(draws, std::max(0, count - 1));
        EXPECT_TRUE(isPermutation(values, count));
    }
}

TEST(ShuffleTest, TakesTwoDrawsPerStepBeyond32768Choices) {
    const int count = 32770;
    std::vector<int> values(count);
    std::iota(values.begin(), values.end(), 0);
    const int draws = drawsTaken([&] { GameState::shuffle(values.data(), values.data() + count); });
    // Steps k = 1 .. 32769; those with k + 1 above 32767 choices take two draws.
    EXPECT_EQ(draws, (count - 1) + (count - 1 - 32766));
    EXPECT_TRUE(isPermutation(values, count));
}

TEST(ShuffleTest, EveryOrderOfThreeIsAboutEquallyLikely) {
    platform::fixRandomSeed(7);
    std::map<std::vector<int>, int> counts;
    // 6000 shuffles spread over 6 orders average 1000 each; each order must land between 850 and
    // 1150.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> values = {0, 1, 2};
        GameState::shuffle(values.data(), values.data() + 3);
        counts[values] += 1;
    }
    ASSERT_EQ(counts.size(), 6u);
    for (const auto& [order, count] : counts) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

TEST_F(GameStateTest, InstanceIsMadeOnceAndDestroyedAtShutdown) {
    // instance() returns the same object until destroyInstance. Destroying it after recordScore
    // stores the score setting, and the next instance reads that one score back.
    GameState* first = GameState::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameState::instance(), first);
    first->recordScore();
    GameState::destroyInstance();
    EXPECT_TRUE(platform::readSetting("Software\\Varnoth\\Tandrel", "score"));
    GameState* second = GameState::instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->scores.size(), 1u);
    GameState::destroyInstance();
}

}  // namespace
