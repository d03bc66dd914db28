/*
 * Tests how the game keeps its high-score table and chosen pack in the settings store. It covers
 * the exact bytes saveSettings writes, how recordScore orders and trims the table and saves it,
 * how scoreAt reports rows, and what loading accepts from values written through the settings API
 * or planted as raw text in the settings file. It also checks that a save killed part-way leaves a
 * whole table. Helpers build the expected 84-byte score value, write and read values, and format
 * bytes the way the settings text does. Most tests compare GameState's fields with what is read
 * back from the store, so a test passes only when memory and disk agree.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "game/game_state.h"
#include "platform/settings/settings_store.h"
#include "tests/game/game_fixture.h"

namespace {

using game::GameState;
using game::ScoreEntry;
using Table = std::vector<ScoreEntry>;

// Every test here reads and writes the game's values under this key, so it has to be the key
// GameState saves under, or reads find nothing.
constexpr char kKey[] = "Software\\Varnoth\\Tandrel";

// Builds a score value in its saved layout: a little-endian 32-bit count, then each entry's levels
// and points as little-endian 32-bit words, in a zero-filled 84-byte buffer (4 count bytes plus 10
// slots of 8). The count is written as given rather than taken from entries.size(), so a test can
// store a count that disagrees with the entries; -1, for example, becomes ff ff ff ff.
std::vector<std::uint8_t> scoreBytes(std::int32_t count, const Table& entries) {
    std::vector<std::uint8_t> bytes(84, 0);
    // Writes the low byte first: 2500 is 0x09C4, so its bytes are c4 09 00 00. The cast to uint32
    // keeps the shift well defined for negative values.
    const auto put = [&](std::size_t at, std::int32_t value) {
        for (int i = 0; i < 4; ++i) {
            bytes[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
        }
    };
    put(0, count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        put(4 + 8 * i, entries[i].levels);
        put(8 + 8 * i, entries[i].points);
    }
    return bytes;
}

// Writes both values together under kKey with the types given, so a test can store a wrong type
// for either one. The ASSERT sits in a void helper, so a failed write ends only this helper and
// records the failure; the calling test goes on.
void storeSettings(std::vector<std::uint8_t> pack, platform::SettingType packType,
                   std::vector<std::uint8_t> score,
                   platform::SettingType scoreType = platform::SettingType::Binary) {
    ASSERT_TRUE(platform::writeSettings(
        kKey, {{"pack", {packType, std::move(pack)}}, {"score", {scoreType, std::move(score)}}}));
}

// Stored text is UTF-16 little-endian code units followed by a two-byte terminating zero.
const std::vector<std::uint8_t> kOceanText = {'o', 0, 'c', 0, 'e', 0, 'a', 0, 'n', 0, 0, 0};

// This raw file behind the settings store is read and written as text by the damaged-value test,
// to plant values that the API would not write.
std::filesystem::path settingsFile() {
    return platform::settingsFolder() / "user.reg";
}

// Reads the whole file byte for byte; when the file is missing, the stream fails to open and the
// result is an empty string.
std::string settingsText() {
    std::ifstream in(settingsFile(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the settings file with text, creating the folder first because tests remove it between
// cases.
void writeSettingsText(const std::string& text) {
    std::filesystem::create_directories(platform::settingsFolder());
    std::ofstream(settingsFile(), std::ios::binary) << text;
}

// A stored value as its type and bytes, or nothing when it cannot be read.
std::optional<std::pair<platform::SettingType, std::vector<std::uint8_t>>> storedValue(
    const char* name) {
    const auto value = platform::readSetting(kKey, name);
    if (!value) {
        return std::nullopt;
    }
    return std::make_pair(value->type, value->data);
}

// Formats bytes as binary values appear in the settings text: hex: followed by two lower-case
// digits per byte, separated by commas. For example, {3, 0, 0xc4} gives hex:03,00,c4. Four chars
// hold the widest piece: a comma, two digits and the terminating NUL.
std::string hexLine(const std::vector<std::uint8_t>& bytes) {
    std::string line = "hex:";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, i == 0 ? "%02x" : ",%02x", bytes[i]);
        line += digits;
    }
    return line;
}

using HighScoreTest = GameFixture;

TEST_F(HighScoreTest, SettingsAreStoredByteForByte) {
    GameState state;
    // é is U+00E9, so each UTF-16 unit fits in its low byte with a zero high byte, and the stored
    // text ends with two zero bytes.
    state.packName = u"\u00e9t\u00e9";
    state.scores = {{3, 2500}, {1, 800}, {0, 0}};
    state.saveSettings();

    const auto score = platform::readSetting(kKey, "score");
    ASSERT_TRUE(score);
    EXPECT_EQ(score->type, platform::SettingType::Binary);
    const std::vector<std::uint8_t> expected = {
        3, 0, 0, 0,                    // count
        3, 0, 0, 0, 0xC4, 0x09, 0, 0,  // 3 levels, 2500 points
        1, 0, 0, 0, 0x20, 0x03, 0, 0,  // 1 level, 800 points
        0, 0, 0, 0, 0,    0,    0, 0,  // 0 levels, 0 points
    };
    // Only three slots are filled, so bytes 28 to 83 (4 + 3 * 8 onward) must be zero.
    std::vector<std::uint8_t> padded = expected;
    padded.resize(84, 0);
    EXPECT_EQ(score->data, padded);

    const auto pack = platform::readSetting(kKey, "pack");
    ASSERT_TRUE(pack);
    EXPECT_EQ(pack->type, platform::SettingType::Text);
    EXPECT_EQ(pack->data, (std::vector<std::uint8_t>{0xE9, 0, 't', 0, 0xE9, 0, 0, 0}));
}

// One recordScore case: the table before, the finished game's levels and points, and the table
// expected after.
struct RecordCase {
    const char* what;
    Table before;
    ScoreEntry game;
    Table after;
};

TEST_F(HighScoreTest, RecordScoreKeepsTheTenBestInStableOrder) {
    const Table full = {{9, 900}, {8, 800}, {7, 700}, {6, 600}, {5, 500},
                        {4, 400}, {3, 300}, {2, 200}, {1, 100}, {1, 50}};
    // A game that beats every entry goes to the top, and the old tenth entry, {1, 50}, falls off.
    Table withNewAtTop = full;
    withNewAtTop.insert(withNewAtTop.begin(), {10, 1000});
    withNewAtTop.pop_back();
    // As unsigned, -1 is 4294967295, which is above 500, so that entry leads. {7, 50} ties the
    // tenth entry, goes below it as an eleventh, and is dropped.
    const std::vector<RecordCase> cases = {
        {"into an empty table", {}, {2, 340}, {{2, 340}}},
        {"equal points go below the older entry",
         {{1, 500}, {2, 300}},
         {4, 500},
         {{1, 500}, {4, 500}, {2, 300}}},
        {"zero points into a short table",
         {{1, 500}, {2, 300}},
         {0, 0},
         {{1, 500}, {2, 300}, {0, 0}}},
        {"equal to the tenth of a full table is dropped", full, {7, 50}, full},
        {"best game into a full table drops the tenth", full, {10, 1000}, withNewAtTop},
        {"points compare as unsigned", {{1, 500}}, {2, -1}, {{2, -1}, {1, 500}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh state per case keeps tables from carrying over; recordScore takes the game from
        // levelsCompleted and points.
        GameState state;
        state.scores = c.before;
        state.levelsCompleted = c.game.levels;
        state.points = c.game.points;
        state.recordScore();
        EXPECT_EQ(state.scores, c.after);
        // Saved at once, not only at shutdown.
        const auto score = platform::readSetting(kKey, "score");
        ASSERT_TRUE(score);
        // The stored count follows the table's size, for example 3 for the tie case, and unused
        // slots stay zero.
        EXPECT_EQ(score->data, scoreBytes(static_cast<std::int32_t>(c.after.size()), c.after));
    }
}

// Rows 1 and 2 both equal the current game's 3 levels and 400 points, so both are flagged current.
// Indexes 4 and -1 lie outside the four rows.
TEST_F(HighScoreTest, ScoreAtReportsRowsAndTheCurrentGame) {
    GameState state;
    state.scores = {{5, 900}, {3, 400}, {3, 400}, {2, 100}};
    state.levelsCompleted = 3;
    state.points = 400;
    const struct {
        int index;
        bool result;
        int levels;
        int points;
        bool isCurrent;
    } rows[] = {
        {0, true, 5, 900, false}, {1, true, 3, 400, true}, {2, true, 3, 400, true},
        {3, true, 2, 100, false}, {4, false, 0, 0, false}, {-1, false, 0, 0, false},
    };
    for (const auto& row : rows) {
        // These starting values differ from any expected output, so the checks prove that scoreAt
        // overwrote all three, even when it returns false.
        int levels = -7;
        int points = -7;
        bool isCurrent = true;
        EXPECT_EQ(state.scoreAt(row.index, levels, points, isCurrent), row.result) << row.index;
        EXPECT_EQ(levels, row.levels) << row.index;
        EXPECT_EQ(points, row.points) << row.index;
        EXPECT_EQ(isCurrent, row.isCurrent) << row.index;
    }
}

// One loading case. store writes values into a freshly removed settings folder; packName and
// scores are what loading must leave.
struct LoadCase {
    const char* what;
    std::function<void()> store;
    std::u16string packName;
    Table scores;
};

TEST_F(HighScoreTest, LoadSettingsTakesWhatIsValid) {
    using platform::SettingType;
    const Table three = {{1, 100}, {4, 900}, {2, 400}};
    const std::vector<LoadCase> cases = {
        {"nothing stored", [] {}, u"classic", {}},
        {"three entries are sorted",
         [&] { storeSettings(kOceanText, SettingType::Text, scoreBytes(3, three)); },
         u"ocean",
         {{4, 900}, {2, 400}, {1, 100}}},
        {"slots past the count are ignored",
         [&] { storeSettings(kOceanText, SettingType::Text, scoreBytes(1, three)); },
         u"ocean",
         {{1, 100}}},
        {"a count above ten is no table",
         [&] { storeSettings(kOceanText, SettingType::Text, scoreBytes(11, three)); },
         u"ocean",
         {}},
        {"a negative count is no table",
         [&] { storeSettings(kOceanText, SettingType::Text, scoreBytes(-1, three)); },
         u"ocean",
         {}},
        {"a score of 83 bytes is no table",
         [&] {
             // 83 bytes is one short of the 84 the layout needs, so the whole table is refused
             // even though its three entries are intact.
             auto bytes = scoreBytes(3, three);
             bytes.pop_back();
             storeSettings(kOceanText, SettingType::Text, bytes);
         },
         u"ocean",
         {}},
        {"a score that is not binary is no table",
         [&] {
             // The score goes in as text, with the same bytes, so only its type is wrong.
             storeSettings(kOceanText, SettingType::Text, scoreBytes(3, three), SettingType::Text);
         },
         u"ocean",
         {}},
        {"a pack that is not text still lets the scores load",
         [&] { storeSettings(kOceanText, SettingType::Binary, scoreBytes(3, three)); },
         u"classic",
         {{4, 900}, {2, 400}, {1, 100}}},
        {"a pack without its terminating 0",
         [&] {
             // Three UTF-16 units with no zero after them still load as sea; a count of 0 gives an
             // empty table.
             storeSettings({'s', 0, 'e', 0, 'a', 0}, SettingType::Text, scoreBytes(0, {}));
         },
         u"sea",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is removed before the state is built so that its own start-up reading finds
        // nothing from an earlier case; store runs only after that.
        std::filesystem::remove_all(platform::settingsFolder());
        GameState state;
        c.store();
        // These are set after store. An unusable score turns the {9, 9} entry into an empty table,
        // while an unusable pack leaves classic as set here.
        state.packName = u"classic";
        state.scores = {{9, 9}};
        state.loadSettings();
        EXPECT_EQ(state.packName, c.packName);
        EXPECT_EQ(state.scores, c.scores);
    }
}

// One hand-written settings file: the pack and score lines exactly as they appear in the file, and
// the table the game should load from them.
struct DamagedValueCase {
    const char* what;
    std::string packLine;
    std::string scoreLine;
    Table scores;  // what the game loads
};

// A value the game cannot use never costs the player the other one, and
// nothing is written before the player changes something: start-up and exit
// leave the damaged value on disk as it was, until a recorded game replaces it.
TEST_F(HighScoreTest, ADamagedValueLosesOnlyItselfAndStaysOnDisk) {
    const Table sorted = {{4, 900}, {2, 400}, {1, 100}};
    auto shortScore = scoreBytes(3, sorted);
    // Cutting to 80 bytes drops the last slot's four points bytes, leaving the value four bytes
    // short of 84.
    shortScore.resize(80);
    // An intact score line, used where only the pack is damaged; the game then loads all three
    // entries in the sorted order.
    const std::string goodScore = "\"score\"=" + hexLine(scoreBytes(3, sorted));
    const std::vector<DamagedValueCase> cases = {
        {"a badly quoted pack", "\"pack\"=\"ocean", goodScore, sorted},
        {"a pack that is not text", "\"pack\"=" + hexLine(kOceanText), goodScore, sorted},
        {"a score a few bytes short", "\"pack\"=\"ocean\"", "\"score\"=" + hexLine(shortScore), {}},
        {"a score that is not binary",
         "\"pack\"=\"ocean\"",
         "\"score\"=hex(1):" + hexLine(scoreBytes(3, sorted)).substr(4),
         {}},
        {"a badly written score", "\"pack\"=\"ocean\"", "\"score\"=hex:03,00,0g", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(platform::settingsFolder());
        // A minimal settings file with a header line, the key line and the two value lines; stored
        // is kept to compare the file after start-up.
        const std::string stored = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel]\n" +
                                   c.packLine + "\n" + c.scoreLine + "\n";
        writeSettingsText(stored);
        // Read through the API before any GameState exists, so the value left behind can be
        // compared with what was planted.
        const auto storedScore = storedValue("score");
        {
            GameState state;
            EXPECT_EQ(state.scores, c.scores);
            EXPECT_EQ(settingsText(), stored) << "written at start-up";
        }
        // After the state is destroyed, the score value must still match what was planted, so exit
        // writes nothing over it either.
        EXPECT_EQ(storedValue("score"), storedScore) << settingsText();
        // When the table loaded, the pack is the damaged value, and its line must survive in the
        // file unchanged.
        if (!c.scores.empty()) {
            EXPECT_NE(settingsText().find(c.packLine), std::string::npos) << settingsText();
        }

        // A recorded game replaces the table with what the game holds.
        GameState player;
        // A second state records 2 levels and 700 points. With the three entries loaded, it lands
        // between 900 and 400; otherwise it is the only entry.
        player.levelsCompleted = 2;
        player.points = 700;
        player.recordScore();
        const Table expected =
            c.scores.empty() ? Table{{2, 700}} : Table{{4, 900}, {2, 700}, {2, 400}, {1, 100}};
        // The new value is binary with a count that matches the table, replacing the damaged one.
        EXPECT_EQ(storedValue("score"),
                  std::make_pair(platform::SettingType::Binary,
                                 scoreBytes(static_cast<std::int32_t>(expected.size()), expected)));
    }
}

// A save killed at any moment leaves the old table or the new one, never a
// damaged file: the child saves two tables in turn until it is killed.
TEST_F(HighScoreTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewTable) {
    const Table first = {{3, 300}, {2, 200}};
    const Table second = {{9, 9000}, {8, 8000}, {7, 7000}, {1, 10}};
    GameState state;
    state.scores = first;
    // The parent saves the first table before any child exists, so from round 0 on the store
    // already holds a whole table.
    state.saveSettings();

    // A fixed seed gives the same delays on every run.
    std::mt19937 random(12345);
    int seenFirst = 0;
    int seenSecond = 0;
    const auto start = std::chrono::steady_clock::now();
    // At most 60 rounds, stopping early once 3 seconds have passed.
    for (int round = 0;
         round < 60 && std::chrono::steady_clock::now() - start < std::chrono::seconds(3);
         ++round) {
        // The pipe lets the parent start its timer only after the child is running, so the delay
        // covers time spent saving rather than process start-up.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child works on its copy of state from the fork and alternates the two tables, so
        // every save changes the stored bytes.
        if (child == 0) {
            ::close(ready[0]);
            const char go = 1;
            static_cast<void>(::write(ready[1], &go, 1));
            for (int i = 0; i < 100000; ++i) {
                state.scores = i % 2 == 0 ? second : first;
                // Each save writes a whole table; after the loop the child calls _exit, which
                // skips exit handlers and static destructors inherited from the test process.
                state.saveSettings();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        char go = 0;
        // Blocks until the child's byte arrives.
        ASSERT_EQ(::read(ready[0], &go, 1), 1);
        ::close(ready[0]);
        // Let the child run for a random while (a busy loop, not a sleep).
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 20000);
        while (std::chrono::steady_clock::now() < until) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // SIGKILL leaves the child no chance to finish a save; reaping it makes sure it is gone
        // before the store is read.
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        // A fresh state reads the store as a later launch would; anything other than one of the
        // two whole tables fails the round.
        GameState reader;
        reader.loadSettings();
        ASSERT_TRUE(reader.scores == first || reader.scores == second) << "round " << round;
        (reader.scores == first ? seenFirst : seenSecond) += 1;
    }
    // Enough rounds ran for the kills to land at many moments of a save.
    EXPECT_GT(seenFirst + seenSecond, 10);
}

}  // namespace
