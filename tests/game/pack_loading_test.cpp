/*
 * Tests how GameState opens a level pack and reads from it. The pack named in settings is opened
 * at start, selectPack switches packs and stores the choice, and level records are read by level
 * index and trimmed to the picture. Damaged, refused or oversized packs either fall back to the
 * classic pack or keep the chosen name with no module opened and the previous level count. Levels
 * are checked only when play reaches them, which RecordingPack observes by wrapping the opened
 * module and noting each resource id asked for. Most tests first put the classic test pack in the
 * fixture's pack folder as the fallback; the last ones cover how findPacks lists pack files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "game/game_state.h"
#include "game/playable_level.h"
#include "platform/settings/settings_store.h"
#include "tests/game/game_fixture.h"
#include "tests/support/crafted_pack.h"
#include "tests/support/peak_memory.h"

namespace {

namespace fs = std::filesystem;
using game::GameState;
using test_support::Resources;

// The stored pack value's raw bytes, or none when the value is absent. Since textBytes always
// gives at least two bytes, a missing value never equals its result.
std::vector<std::uint8_t> storedPackBytes() {
    const auto value = platform::readSetting("Software\\Varnoth\\Tandrel", "pack");
    return value ? value->data : std::vector<std::uint8_t>{};
}

// Encodes text as the store holds it: each UTF-16 unit low byte first, then two zero bytes.
// u"test" gives 10 bytes.
std::vector<std::uint8_t> textBytes(std::u16string_view text) {
    std::vector<std::uint8_t> bytes;
    for (const char16_t unit : text) {
        bytes.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    bytes.insert(bytes.end(), {0, 0});
    return bytes;
}

// The levels a game plays over one round of its play order. Levels are
// checked when they come to be played, so the order may still name an
// unplayable level that play will skip.
std::multiset<int> levelsPlayedInOneRound(GameState& state) {
    // Samples levelCount levels starting at the current one and advances the state while doing so,
    // so a second call continues the same play order.
    std::multiset<int> played;
    for (int i = 0; i < state.levelCount; ++i) {
        played.insert(state.currentLevelIndex());
        state.nextLevel();
    }
    return played;
}

// Forwards to a pack and remembers every resource id asked for.
class RecordingPack : public platform::Module {
public:
    // Takes ownership of the wrapped module and passes every request through unchanged.
    explicit RecordingPack(std::unique_ptr<platform::Module> pack) : pack_(std::move(pack)) {}

    std::optional<std::span<const std::uint8_t>> find(const platform::ResourceType& type,
                                                      std::uint16_t id) const override {
        // Record and picture lookups add their ids to one set; asked is mutable because find is
        // const.
        asked.insert(id);
        return pack_->find(type, id);
    }
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const override {
        asked.insert(id);
        return pack_->findImage(id);
    }

    // The test clears this between steps, so it holds only the ids asked for since.
    mutable std::set<std::uint16_t> asked;

private:
    std::unique_ptr<platform::Module> pack_;
};

using PackLoadingTest = GameFixture;

// The constructor must open the stored test pack, not classic, with its three levels and 240 by
// 155 pictures.
TEST_F(PackLoadingTest, OpensTheStoredPackAndReadsItsRecords) {
    addTestPack("classic");
    addTestPack("test");
    ASSERT_TRUE(
        platform::writeSettings("Software\\Varnoth\\Tandrel",
                                {{"pack", {platform::SettingType::Text, textBytes(u"test")}}}));
    GameState state;
    EXPECT_EQ(state.packName, u"test");
    ASSERT_NE(state.packModule, nullptr);
    EXPECT_EQ(state.levelCount, 3);
    EXPECT_EQ(state.pictureWidth, 240);
    EXPECT_EQ(state.pictureHeight, 155);
    EXPECT_EQ(levelsPlayedInOneRound(state), (std::multiset<int>{0, 1, 2}));

    const auto manifest = test_support::testPackManifest();
    for (int k = 0; k < 3; ++k) {
        // Every found flag is set first, so the test sees loadLevelRecord clear the flag of each
        // difference it loads.
        state.found.fill(true);
        state.loadLevelRecord(k);
        const auto& expected = manifest.levels[static_cast<std::size_t>(k)].differences;
        ASSERT_EQ(state.differenceCount, static_cast<int>(expected.size()));
        for (std::size_t u = 0; u < expected.size(); ++u) {
            EXPECT_EQ(state.differences[u],
                      (game::Difference{expected[u].x, expected[u].y, expected[u].width,
                                        expected[u].height}));
            EXPECT_FALSE(state.found[u]);
        }
    }
}

// Choosing a pack starts a new game: points and levels completed drop to 0, the level count
// follows the new pack, and the name is stored at once.
TEST_F(PackLoadingTest, SelectingAPackStartsANewGameAndStoresTheChoice) {
    addTestPack("classic");
    addTestPack("four", {240, 155, {5, 5, 6, 5}});
    GameState state;
    state.points = 300;
    state.levelsCompleted = 2;
    state.selectPack(u"four");
    EXPECT_EQ(state.levelCount, 4);
    EXPECT_EQ(state.points, 0);
    EXPECT_EQ(state.levelsCompleted, 0);
    EXPECT_EQ(storedPackBytes(), textBytes(u"four"));
}

TEST_F(PackLoadingTest, LevelRecordIdsFollowTheLevelIndex) {
    // Level k's record starts at x = 5 + k, so each record tells which one was read.
    addTestPack("classic");
    // A crafted pack of 13 levels, so the level count and the record ids go well past classic's
    // three.
    test_support::writeLibrary(packFolder() / "many.pac", test_support::craftedPack(13));
    GameState state;
    state.selectPack(u"many");
    ASSERT_EQ(state.levelCount, 13);
    for (const int level : {0, 1, 12}) {
        // Levels 0, 1 and 12 cover the first index, the second and the last.
        EXPECT_TRUE(state.loadLevelRecord(level));
        EXPECT_EQ(state.differences[0].x, 5 + level) << level;
    }
    // A level the pack does not have leaves the last record in place.
    EXPECT_FALSE(state.loadLevelRecord(13));
    // 17 is 5 + 12, the record of level 12, the last one read.
    EXPECT_EQ(state.differences[0].x, 17);
}

TEST_F(PackLoadingTest, LongRecordsAreCutAndRectanglesClipped) {
    addTestPack("classic");
    // A one-level pack whose level record is replaced by one with 25 differences.
    Resources resources = test_support::craftedPack(1);
    // 25 differences, 30 pixels apart: the ninth starts at 245, past the 240 pixels.
    test_support::replaceResource(resources, game::packRecordType(), 100,
                                  test_support::recordBytes(25, 0));
    test_support::writeLibrary(packFolder() / "long.pac", resources);
    GameState state;
    state.selectPack(u"long");
    ASSERT_NE(state.packModule, nullptr);
    state.loadLevelRecord(0);
    // Only the first 20 differences are kept.
    EXPECT_EQ(state.differenceCount, 20);
    // A rectangle that stays inside the 240-pixel width keeps its size; one at or past the edge is
    // clamped to x 240 with width 0, while y and height stay the same.
    EXPECT_EQ(state.differences[7], (game::Difference{210, 10, 20, 12}));
    EXPECT_EQ(state.differences[8], (game::Difference{240, 10, 0, 12}));
    EXPECT_EQ(state.differences[19], (game::Difference{240, 10, 0, 12}));
}

// Pictures whose headers claim 8192 x 8192 are refused from their headers,
// whether or not the pack's own header claims that size too: opening such a
// pack costs neither the memory nor the time of decoding them.
TEST_F(PackLoadingTest, PicturesClaimingHugeSizesCostLittle) {
    addTestPack("classic");
    for (const int headerSide : {240, 8192}) {
        SCOPED_TRACE(headerSide);
        Resources resources = test_support::craftedPack(40);
        test_support::replaceResource(resources, game::packRecordType(), game::kPackHeaderId,
                                      test_support::headerBytes(40, headerSide, headerSide));
        // Each of the 40 base pictures claims 8192 by 8192, which is 67,108,864 pixels: over 64
        // MiB even at one byte per pixel, four times the 16 MiB allowed below.
        for (int k = 0; k < 40; ++k) {
            test_support::replaceResource(
                resources, platform::ResourceType::of(platform::resource_type::kRcData),
                game::basePictureId(k), test_support::jpegClaiming(8192, 8192));
        }
        test_support::writeLibrary(packFolder() / "huge.pac", resources);
        // The pack must be refused and the game fall back to classic with its three levels;
        // anything else aborts, which the check below reports as a kept pack or a crash.
        const long growth = test_support::peakMemoryGrowthKilobytes([] {
            GameState state;
            state.selectPack(u"huge");
            if (state.packName != u"classic" || state.levelCount != 3) {
                std::abort();
            }
        });
        EXPECT_GE(growth, 0) << "the pack was kept, or the game crashed";
        // 16 * 1024 kilobytes is 16 MiB.
        EXPECT_LT(growth, 16 * 1024);
    }
}

// One damaged or refused pack: the name picked, how other.pac is written, and what selectPack must
// leave behind, namely the pack name, whether a module is open, the level count and the levels one
// round plays.
struct DamagedPack {
    const char* what;
    std::u16string name;                        // what the player picks
    std::function<void(const fs::path&)> make;  // writes it (into the pack folder)
    std::u16string expectedName;
    bool opens;
    int expectedLevelCount;  // 3 when the classic test pack (or the previous values) stay
    std::multiset<int> expectedOrder;
};

// Writes a crafted pack with the given number of levels after damage has altered its resources.
void writeCrafted(const fs::path& path, const std::function<void(Resources&)>& damage,
                  int levels = 1) {
    Resources resources = test_support::craftedPack(levels);
    damage(resources);
    test_support::writeLibrary(path, resources);
}

// Swaps one pack record by id and keeps the rest of the crafted pack.
void replaceRecord(Resources& resources, std::uint16_t id, std::vector<std::uint8_t> bytes) {
    test_support::replaceResource(resources, game::packRecordType(), id, std::move(bytes));
}

// Swaps one RCDATA picture by id and keeps the rest of the crafted pack.
void replaceImage(Resources& resources, std::uint16_t id, std::vector<std::uint8_t> bytes) {
    test_support::replaceResource(resources,
                                  platform::ResourceType::of(platform::resource_type::kRcData), id,
                                  std::move(bytes));
}

TEST_F(PackLoadingTest, DamagedAndRefusedPacks) {
    const std::multiset<int> classicOrder{0, 1, 2};
    const auto other = [this] { return packFolder() / "other.pac"; };
    // There are three outcomes. A name that finds no usable library, a one-level pack whose only
    // level cannot be played, or a refused name falls back to classic. An unusable header keeps
    // the picked name but opens no module and leaves the classic count of 3. A pack that opens
    // with a bad level plays its good ones again in their place.
    const std::vector<DamagedPack> cases = {
        {"missing file", u"other", [](const fs::path&) {}, u"classic", true, 3, classicOrder},
        {"not a library", u"other",
         [](const fs::path& path) { std::ofstream(path) << "MZ but nothing else"; }, u"classic",
         true, 3, classicOrder},
        {"no header",
         u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) { replaceRecord(r, 50, {}); });
         },
         u"other",
         false,
         3,
         {}},
        {"header of 4 bytes",
         u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) { replaceRecord(r, 50, {1, 0, 240, 0}); });
         },
         u"other",
         false,
         3,
         {}},
        {"no levels",
         u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) {
                 replaceRecord(r, 50, test_support::headerBytes(0, 240, 155));
             });
         },
         u"other",
         false,
         3,
         {}},
        {"zero picture width",
         u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) {
                 replaceRecord(r, 50, test_support::headerBytes(1, 0, 155));
             });
         },
         u"other",
         false,
         3,
         {}},
        {"only four differences", u"other",
         [](const fs::path& path) {
             writeCrafted(
                 path, [](Resources& r) { replaceRecord(r, 100, test_support::recordBytes(4)); });
         },
         u"classic", true, 3, classicOrder},
        {"record shorter than its count", u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) {
                 auto bytes = test_support::recordBytes(6);
                 bytes.pop_back();
                 replaceRecord(r, 100, bytes);
             });
         },
         u"classic", true, 3, classicOrder},
        {"base picture of the wrong size", u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) {
                 replaceImage(r, 101, test_support::pngBytes(240, 154));
             });
         },
         u"classic", true, 3, classicOrder},
        {"base picture that does not decode", u"other",
         [](const fs::path& path) {
             writeCrafted(path, [](Resources& r) {
                 replaceImage(r, 101, {0x89, 'P', 'N', 'G', 1, 2});
             });
         },
         u"classic", true, 3, classicOrder},
        {"one of two levels without a record",
         u"other",
         [](const fs::path& path) {
             // Level 1's record is removed, so one round plays level 0 twice.
             writeCrafted(
                 path, [](Resources& r) { replaceRecord(r, 200, {}); }, 2);
         },
         u"other",
         true,
         2,
         {0, 0}},
        {"header promises more levels than there are",
         u"other",
         [](const fs::path& path) {
             // The header claims 3 levels but the pack has one; the level count follows the
             // header, and level 0 is played three times.
             writeCrafted(path, [](Resources& r) {
                 replaceRecord(r, 50, test_support::headerBytes(3, 240, 155));
             });
         },
         u"other",
         true,
         3,
         {0, 0, 0}},
        {"a path out of the pack folder", u"../outside", [](const fs::path&) {}, u"classic", true,
         3, classicOrder},
        {"an absolute path", u"/tmp/outside", [](const fs::path&) {}, u"classic", true, 3,
         classicOrder},
        {"a backslash", u"sub\\other", [](const fs::path&) {}, u"classic", true, 3, classicOrder},
        {"two dots", u"..", [](const fs::path&) {}, u"classic", true, 3, classicOrder},
        {"empty", u"", [](const fs::path&) {}, u"classic", true, 3, classicOrder},
        {"a NUL", std::u16string(u"other\0x", 7),
         [](const fs::path& path) { writeCrafted(path, [](Resources&) {}); }, u"classic", true, 3,
         classicOrder},
    };
    addTestPack("classic");
    // A valid pack in the program folder, outside the pack folder, so the path-like names are
    // refused even though a library exists beyond the pack folder.
    test_support::writeLibrary(programFolder() / "outside.pac", test_support::craftedPack(1));
    for (const auto& damaged : cases) {
        SCOPED_TRACE(damaged.what);
        // Each case starts with no other.pac and no stored settings, so the constructor opens
        // classic and nothing is left stored from an earlier case.
        fs::remove(other());
        fs::remove_all(platform::settingsFolder());
        // Only some cases write other.pac. The NUL case writes a valid one, so a name cut off at
        // the NUL would open it instead of falling back.
        damaged.make(other());
        GameState state;
        ASSERT_EQ(state.packName, u"classic");
        state.selectPack(damaged.name);
        EXPECT_EQ(state.packName, damaged.expectedName);
        EXPECT_EQ(state.packModule != nullptr, damaged.opens);
        EXPECT_EQ(state.levelCount, damaged.expectedLevelCount);
        // The stored name is the one in effect afterwards: classic after a fallback, and the
        // picked name even when no module opened.
        EXPECT_EQ(storedPackBytes(), textBytes(damaged.expectedName));
        // A round of play is sampled only when a module is open.
        if (damaged.opens) {
            EXPECT_EQ(levelsPlayedInOneRound(state), damaged.expectedOrder);
        }
    }
}

TEST_F(PackLoadingTest, LevelsAreCheckedWhenTheyComeToBePlayed) {
    addTestPack("classic");
    // 40 levels, so the few checked while opening cannot hide whether the rest wait until play.
    test_support::writeLibrary(packFolder() / "many.pac", test_support::craftedPack(40));
    GameState state;
    state.selectPack(u"many");
    ASSERT_EQ(state.levelCount, 40);
    // The reference is taken before ownership moves into state, which then keeps the wrapper alive
    // for the rest of the test.
    auto recording = std::make_unique<RecordingPack>(std::move(state.packModule));
    RecordingPack& pack = *recording;
    state.packModule = std::move(recording);
    std::set<int> checkedInPlay;
    // Two rounds of steps, 80 in all.
    for (int i = 0; i < 2 * state.levelCount; ++i) {
        SCOPED_TRACE(i);
        pack.asked.clear();
        state.nextLevel();
        // The next level's record and base picture, or nothing when it was
        // checked before; never another level.
        const int level = state.currentLevelIndex();
        const std::set<std::uint16_t> itsResources = {game::levelRecordId(level),
                                                      game::basePictureId(level)};
        EXPECT_TRUE(pack.asked.empty() || pack.asked == itsResources);
        if (!pack.asked.empty()) {
            // insert returns false when the level was already asked for in an earlier step.
            EXPECT_TRUE(checkedInPlay.insert(level).second) << "checked twice: " << level;
        }
    }
    // Opening the pack and starting the game checked at most two levels;
    // every other level waited until it came to be played.
    EXPECT_GE(checkedInPlay.size(), 38U);
}

TEST_F(PackLoadingTest, UnplayableLevelsFoundInPlayAreSkippedAndLeftOutOfLaterOrders) {
    addTestPack("classic");
    // Twelve levels, two of them made unplayable: level 4's record is emptied and level 9's base
    // picture is one row short.
    Resources resources = test_support::craftedPack(12);
    replaceRecord(resources, game::levelRecordId(4), {});
    replaceImage(resources, game::basePictureId(9), test_support::pngBytes(240, 154));
    test_support::writeLibrary(packFolder() / "damaged.pac", resources);
    GameState state;
    state.selectPack(u"damaged");
    ASSERT_EQ(state.packName, u"damaged");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const std::multiset<int> played = levelsPlayedInOneRound(state);
        // Each round still has 12 plays; with two levels skipped, the ten good ones fill them,
        // some more than once.
        EXPECT_EQ(played.size(), 12U);
        EXPECT_EQ(played.count(4), 0U);
        EXPECT_EQ(played.count(9), 0U);
        for (const int good : {0, 1, 2, 3, 5, 6, 7, 8, 10, 11}) {
            EXPECT_GE(played.count(good), 1U) << good;
        }
    }
}

TEST_F(PackLoadingTest, WithoutClassicNoPackOpensAndTheValuesStay) {
    // No pack file is written at all, not even classic.
    GameState state;
    // Set by hand so the test can see that selectPack leaves these values alone.
    state.levelCount = 12;
    state.pictureWidth = 480;
    state.selectPack(u"missing");
    EXPECT_EQ(state.packName, u"classic");
    EXPECT_EQ(state.packModule, nullptr);
    EXPECT_EQ(state.levelCount, 12);
    EXPECT_EQ(state.pictureWidth, 480);
    // Without a pack no level record is read.
    state.differenceCount = 6;
    state.loadLevelRecord(0);
    EXPECT_EQ(state.differenceCount, 6);
}

TEST_F(PackLoadingTest, AStoredPackThatIsGoneFallsBackToClassicAndStoresIt) {
    addTestPack("classic");
    // The stored name points at a pack file that does not exist.
    ASSERT_TRUE(
        platform::writeSettings("Software\\Varnoth\\Tandrel",
                                {{"pack", {platform::SettingType::Text, textBytes(u"gone")}}}));
    {
        GameState state;
        EXPECT_EQ(state.packName, u"classic");
        EXPECT_NE(state.packModule, nullptr);
    }
    // Checked after the state is destroyed: the fallback to classic has been stored.
    EXPECT_EQ(storedPackBytes(), textBytes(u"classic"));
}

TEST_F(PackLoadingTest, FindPacksListsThePackFilesOnly) {
    // Only a.pac and b.pac may be listed; notes.txt, pac, .pac, c.pac.txt and the directory c.pac
    // are not.
    for (const char* file : {"a.pac", "b.pac", "notes.txt", "pac", ".pac", "c.pac.txt"}) {
        std::ofstream(packFolder() / file) << "x";
    }
    fs::create_directories(packFolder() / "c.pac");
    std::vector<std::u16string> names;
    GameState::findPacks(names);
    // No listing order is relied on, so the names are sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"a", u"b"}));

    // A list that is already filled is left alone.
    std::vector<std::u16string> filled = {u"kept"};
    // findPacks fills only an empty list.
    GameState::findPacks(filled);
    EXPECT_EQ(filled, std::vector<std::u16string>{u"kept"});
}

// Every name in the list opens the very pack it was listed for: picking it
// never falls back to "classic".
TEST_F(PackLoadingTest, EveryListedPackOpensUnderItsName) {
    const fs::path classic = addTestPack("classic");
    // Copies of classic under other names: Mine.PAC is not listed, and x.pack.pac is listed as
    // x.pack, with only its last .pac dropped.
    for (const char* file : {"Mine.PAC", "x.pack.pac", "Ocean.pac"}) {
        fs::copy_file(classic, packFolder() / file);
    }
    std::vector<std::u16string> names;
    GameState::findPacks(names);
    // Sorting compares UTF-16 units, so Ocean (O is 0x4F) comes before classic (c is 0x63).
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u16string>{u"Ocean", u"classic", u"x.pack"}));
    GameState state;
    // With one state reused, each listed name must open under exactly that name rather than
    // falling back.
    for (const auto& name : names) {
        state.selectPack(name);
        EXPECT_EQ(state.packName, name);
        EXPECT_NE(state.packModule, nullptr);
    }
}

TEST_F(PackLoadingTest, FindPacksWithoutAPackFolderFindsNothing) {
    // With the pack folder itself gone, findPacks must return an empty list without failing.
    fs::remove_all(packFolder());
    std::vector<std::u16string> names;
    GameState::findPacks(names);
    EXPECT_TRUE(names.empty());
}

}  // namespace
