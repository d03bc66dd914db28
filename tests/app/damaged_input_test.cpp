/*
 * Runs the built game and the pack tool as separate processes, on inputs damaged one way per table
 * row. For the game, the fixture builds a data folder (a link to the classic pack and a copy of
 * the English language module) and a config folder whose settings hold a known high-score table.
 * Each row damages some of this, runs a headless script to the menu and into a new game, and
 * checks the printed JSON states and the table left behind. For the tool, each row damages pack
 * sources or a pack and expects exit status 1, a message and an untouched out.pac.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/resources/resource_library_writer.h"
#include "platform/settings/settings_store.h"
#include "tests/support/crafted_pack.h"
#include "tests/support/test_pack.h"

// Damaged files of every kind the game and the pack tool read, one case a
// row: the game must start, reach its menu and start a game (with a sound
// pack), end normally, and keep the high-score table it had; the pack tool
// must refuse with a message that names the problem and leave the pack it
// would have replaced as it was.
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test_support::Resources;

// The key under which the settings file holds the score and pack values; settingsText writes the
// same key after the HKEY_CURRENT_USER root.
constexpr char kKey[] = "Software\\Varnoth\\Tandrel";

// Where the pack writer puts the resource directory of a library.
constexpr std::size_t kResourceSection = 0x200;

// Data and config are separate folders, as the game's --data-dir and --config-dir options take
// them, so a row can damage one and leave the other alone.
struct Folders {
    fs::path data;    // --data-dir: pack/ and the language modules
    fs::path config;  // --config-dir: user.reg
    fs::path pack(const std::string& name) const { return data / "pack" / (name + ".pac"); }
    fs::path settings() const { return config / "user.reg"; }
};

// Creates any missing parent folders and truncates an existing file; an empty vector leaves a
// zero-length file.
void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void writeText(const fs::path& path, const std::string& text) {
    writeBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Reads the whole file; a file that cannot be opened yields an empty vector.
std::vector<std::uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The fixed seed makes each row's noise the same on every run; each draw is cut to its low byte.
std::vector<std::uint8_t> noise(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(size);
    for (auto& byte : bytes) {
        byte = static_cast<std::uint8_t>(random());
    }
    return bytes;
}

std::vector<std::uint8_t> library(const Resources& resources) {
    return *platform::writeResourceLibrary(resources);
}

// Little-endian. The top byte is widened to unsigned before its shift by 24, so a value of 0x80 or
// more does not shift into an int's sign bit.
std::uint32_t read32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
           (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Little-endian, lowest byte first, the inverse of read32.
void put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The data entry of the first resource of the first type: the pack's
// header, since named types come first and "BINARY" is the only one.
std::size_t headerDataEntry(const std::vector<std::uint8_t>& pack) {
    // Three directory levels, type then name then language. At the first two, the word 20 bytes in
    // has its top bit cleared and is added to the section start to reach the next directory. The
    // language level's word, used as it is, locates the data entry.
    const std::size_t names = kResourceSection + (read32(pack, kResourceSection + 20) & 0x7FFFFFFF);
    const std::size_t languages = kResourceSection + (read32(pack, names + 20) & 0x7FFFFFFF);
    return kResourceSection + read32(pack, languages + 20);
}

// A sound pack of two levels with one change made to its bytes.
void writeDamagedPack(const fs::path& path,
                      const std::function<void(std::vector<std::uint8_t>&)>& damage) {
    // The damage works on the finished library bytes, so it can break the layout the writer
    // produced.
    auto bytes = library(test_support::craftedPack(2));
    damage(bytes);
    writeBytes(path, bytes);
}

// A sound pack of two levels with one change made to its resources.
void writeCraftedPack(const fs::path& path, const std::function<void(Resources&)>& change) {
    // The change works on the resources before they are written, so the file itself stays well
    // formed.
    Resources resources = test_support::craftedPack(2);
    change(resources);
    writeBytes(path, library(resources));
}

// A string block of the language module holding only text 1.
std::vector<std::uint8_t> stringBlockWithOneText() {
    // Sixteen entries, each a 16-bit length followed by that many UTF-16 units: one empty entry,
    // the two-unit "OK" as text 1, then fourteen empty entries of two zero bytes each.
    std::vector<std::uint8_t> block = {0, 0, 2, 0, 'O', 0, 'K', 0};
    block.resize(block.size() + 14 * 2, 0);
    return block;
}

// The table stored before each run: two games, best first.
std::vector<std::uint8_t> storedTable() {
    // 84 bytes hold a count word and ten eight-byte entries. The count of 2 is followed by 3
    // levels with 1500 points and 1 level with 420, with the rest zero, matching the JSON the test
    // expects.
    std::vector<std::uint8_t> table(84, 0);
    put32(table, 0, 2);
    put32(table, 4, 3);
    put32(table, 8, 1500);
    put32(table, 12, 1);
    put32(table, 16, 420);
    return table;
}

// Lowercase hex, two digits per byte, joined by commas: bytes 2 and 0 become "02,00".
std::string hexLine(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        static constexpr char kDigits[] = "0123456789abcdef";
        text += text.empty() ? "" : ",";
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

// The settings file as a previous run left it, playing `pack`.
std::string settingsText(const std::string& pack) {
    // The table goes in as a hex value and the pack as a quoted string, in the REGEDIT4 text form
    // that the game reads from user.reg.
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel]\n\"score\"=hex:" +
           hexLine(storedTable()) + "\n\"pack\"=\"" + pack + "\"\n";
}

void storePack(const Folders& folders, const std::string& pack) {
    writeText(folders.settings(), settingsText(pack));
}

struct GameCase {
    // Used as the instance's test name and printed by PrintTo.
    const char* name;
    std::function<void(const Folders&)> damage;
    // The pack a new game plays afterwards; empty when no pack can be open
    // (a pack that opened without its header is closed, and nothing else
    // is tried).
    std::string playedPack = "classic";
    // Whether the table stored before the run is still there after it.
    bool tableKept = true;
    // Run under a file size limit of zero: every write of a file fails, as
    // on a full disk.
    bool fullDisk = false;
    // Checks of what the run left behind, beyond the table.
    std::function<void(const Folders&)> afterwards = {};
    // The locale the game starts in, which chooses its language module.
    const char* locale = "C";
};

// Lets gtest print a failing row by its name instead of by its bytes.
void PrintTo(const GameCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

// Rows are aggregates filled in member order, so a row that sets a later field, such as locale,
// must give every field before it.
const GameCase kGameCases[] = {
    {"pack_truncated",
     [](const Folders& f) {
         writeDamagedPack(f.pack("broken"), [](auto& bytes) { bytes.resize(bytes.size() / 2); });
         storePack(f, "broken");
     }},
    {"pack_cut_inside_its_headers",
     [](const Folders& f) {
         // 300 bytes end before the resource section at 0x200, inside the file's headers.
         writeDamagedPack(f.pack("broken"), [](auto& bytes) { bytes.resize(300); });
         storePack(f, "broken");
     }},
    {"pack_zero_length",
     [](const Folders& f) {
         writeBytes(f.pack("broken"), {});
         storePack(f, "broken");
     }},
    {"pack_is_a_folder",
     [](const Folders& f) {
         fs::create_directories(f.pack("broken"));
         storePack(f, "broken");
     }},
    {"pack_symlink_to_nowhere",
     [](const Folders& f) {
         // The link points at a file that is never created.
         fs::create_symlink(f.data / "missing.pac", f.pack("broken"));
         storePack(f, "broken");
     }},
    {"pack_symlink_loop",
     [](const Folders& f) {
         // broken and loop point at each other, so resolving either never ends.
         fs::create_symlink(f.pack("loop"), f.pack("broken"));
         fs::create_symlink(f.pack("broken"), f.pack("loop"));
         storePack(f, "broken");
     }},
    {"pack_symlink_to_a_sound_pack",
     [](const Folders& f) {
         // A sound pack reached through a link is played under the link's name.
         writeCraftedPack(f.data / "elsewhere" / "real.pac", [](Resources&) {});
         fs::create_symlink(f.data / "elsewhere" / "real.pac", f.pack("linked"));
         storePack(f, "linked");
     },
     "linked"},
    {"pack_2_GB_sparse",
     [](const Folders& f) {
         writeBytes(f.pack("broken"), {'M', 'Z'});
         // 2 << 30 is 2,147,483,648 bytes; resize_file extends the two-byte file with zeros.
         fs::resize_file(f.pack("broken"), std::uintmax_t{2} << 30);
         storePack(f, "broken");
     }},
    {"pack_of_binary_noise",
     [](const Folders& f) {
         writeBytes(f.pack("broken"), noise(65536, 1));
         storePack(f, "broken");
     }},
    {"pack_pictures_of_64_megapixels",
     [](const Folders& f) {
         // 8192 × 8192 is 67,108,864 pixels, the 64 megapixels of the row's name; the pictures of
         // both levels are replaced.
         writeCraftedPack(f.pack("broken"), [](Resources& r) {
             for (int k = 0; k < 2; ++k) {
                 test_support::replaceResource(
                     r, platform::ResourceType::of(platform::resource_type::kRcData),
                     game::basePictureId(k), test_support::jpegClaiming(8192, 8192));
             }
         });
         storePack(f, "broken");
     }},
    {"pack_every_level_unplayable",
     [](const Folders& f) {
         writeCraftedPack(f.pack("broken"), [](Resources& r) {
             for (int k = 0; k < 2; ++k) {
                 test_support::replaceResource(r, game::packRecordType(), game::levelRecordId(k),
                                               test_support::recordBytes(4));
             }
         });
         storePack(f, "broken");
     }},
    {"pack_records_of_the_wrong_type",
     [](const Folders& f) {
         // Each level record is emptied under the pack's record type, and a record is placed under
         // the string type with the same id.
         writeCraftedPack(f.pack("broken"), [](Resources& r) {
             const auto strings = platform::ResourceType::of(platform::resource_type::kString);
             for (int k = 0; k < 2; ++k) {
                 test_support::replaceResource(r, game::packRecordType(), game::levelRecordId(k),
                                               {});
                 test_support::replaceResource(r, strings, game::levelRecordId(k),
                                               test_support::recordBytes(5));
             }
         });
         storePack(f, "broken");
     }},
    {"pack_pictures_that_are_records",
     [](const Folders& f) {
         writeCraftedPack(f.pack("broken"), [](Resources& r) {
             for (int k = 0; k < 2; ++k) {
                 test_support::replaceResource(
                     r, platform::ResourceType::of(platform::resource_type::kRcData),
                     game::basePictureId(k), test_support::recordBytes(5));
             }
         });
         storePack(f, "broken");
     }},
    {"pack_resource_directory_loops_to_its_root",
     [](const Folders& f) {
         // The first root entry gets only its top bit set with offset 0, which by
         // headerDataEntry's reading points back to the root directory itself. The pack opens
         // without a header, so no pack is played.
         writeDamagedPack(f.pack("broken"),
                          [](auto& bytes) { put32(bytes, kResourceSection + 20, 0x80000000u); });
         storePack(f, "broken");
     },
     ""},
    {"pack_header_size_lies",
     [](const Folders& f) {
         writeDamagedPack(f.pack("broken"), [](auto& bytes) {
             // The size word of the header's data entry, four bytes after its offset word, is set
             // far beyond the file.
             put32(bytes, headerDataEntry(bytes) + 4, 0x7FFFFFF0u);
         });
         storePack(f, "broken");
     },
     ""},
    {"pack_header_offset_lies",
     [](const Folders& f) {
         // The offset word of the same entry is set to point far beyond the file.
         writeDamagedPack(f.pack("broken"),
                          [](auto& bytes) { put32(bytes, headerDataEntry(bytes), 0xFFFFFF00u); });
         storePack(f, "broken");
     },
     ""},
    {"language_module_with_one_text",
     [](const Folders& f) {
         // Overwrites the copied English module with a library whose only resource is the one-text
         // string block.
         writeBytes(f.data / "tandrel.exe.0409.mui",
                    library({{platform::ResourceType::of(platform::resource_type::kString),
                              {1, {}},
                              platform::kUnitedStatesEnglish,
                              stringBlockWithOneText()}}));
     }},
    {"language_module_of_binary_noise",
     [](const Folders& f) { writeBytes(f.data / "tandrel.exe.0407.mui", noise(2560, 2)); },
     "classic",
     true,
     false,
     {},
     "de_DE.UTF-8"},
    {"settings_of_text_garbage",
     [](const Folders& f) {
         // Garbage lines come before and after a valid section, and the table is still expected to
         // be read and kept.
         writeText(f.settings(), "this is not\n[a settings file\n\"at\"=all\\\n" +
                                     settingsText("classic") + "\"x\"=hex:zz\n=\n[]\n");
     }},
    {"settings_of_binary_noise", [](const Folders& f) { writeBytes(f.settings(), noise(4096, 3)); },
     "classic", false},
    {"settings_with_a_10_MB_line",
     [](const Folders& f) {
         // 10 << 20 is 10,485,760 letters on one value line after a valid section.
         writeText(f.settings(),
                   settingsText("classic") + "\"long\"=\"" + std::string(10 << 20, 'a') + "\"\n");
     }},
    {"settings_values_of_the_wrong_types",
     [](const Folders& f) {
         // The score is a string and the pack a dword, so neither value is usable and the table is
         // not expected back.
         writeText(f.settings(),
                   "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel]\n"
                   "\"score\"=\"a text\"\n\"pack\"=dword:00000007\n");
     },
     "classic", false},
    {"settings_score_count_of_11",
     [](const Folders& f) {
         // The count word says 11 games, more than the ten entries the 84 bytes hold.
         auto table = storedTable();
         put32(table, 0, 11);
         writeText(f.settings(),
                   "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel]\n\"score\"=hex:" +
                       hexLine(table) + "\n\"pack\"=\"classic\"\n");
     },
     "classic", false},
    {"settings_cut_inside_the_table",
     [](const Folders& f) {
         const std::string text = settingsText("classic");
         // Cuts the text 40 characters after the start of the score line, inside its hex digits.
         writeText(f.settings(), text.substr(0, text.find("\"score\"") + 40));
     },
     "classic", false},
    {"settings_2_GB_sparse",
     [](const Folders& f) {
         storePack(f, "classic");
         // The valid settings file is extended with zeros to 2 GiB.
         fs::resize_file(f.settings(), std::uintmax_t{2} << 30);
     },
     "classic", false, false,
     [](const Folders& f) {
         // Too large to be a settings file: never read, never replaced.
         EXPECT_EQ(fs::file_size(f.settings()), std::uintmax_t{2} << 30);
     }},
    {"settings_file_is_a_folder",
     [](const Folders& f) {
         fs::remove(f.settings());
         fs::create_directories(f.settings());
     },
     "classic", false, false,
     [](const Folders& f) { EXPECT_TRUE(fs::is_directory(f.settings())); }},
    {"settings_folder_is_a_file",
     [](const Folders& f) {
         // The config folder is replaced by a regular file.
         fs::remove_all(f.config);
         writeText(f.config, "not a folder\n");
     },
     "classic", false, false,
     [](const Folders& f) {
         // Without a folder to lock and save in, the game plays on and
         // leaves what stands in the folder's place as it was.
         ASSERT_TRUE(fs::is_regular_file(f.config));
         const auto bytes = readBytes(f.config);
         EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "not a folder\n");
     }},
    {"full_disk_while_saving", [](const Folders& f) { storePack(f, "classic"); }, "classic", true,
     true,
     [](const Folders& f) {
         // The failed saves left neither a half-written file nor a temporary one.
         for (const auto& entry : fs::directory_iterator(f.config)) {
             const auto name = entry.path().filename().string();
             EXPECT_TRUE(name == "user.reg" || name == "tandrel.lock") << name;
         }
     }},
};

class DamagedGameInput : public ::testing::TestWithParam<GameCase> {
protected:
    // Each test gets new folders inside its own temporary folder. The language module is copied
    // rather than linked, so a row that overwrites it leaves the build's copy alone.
    void SetUp() override {
        folders.data = folder.path() / "data";
        folders.config = folder.path() / "config";
        fs::create_directories(folders.data / "pack");
        fs::create_directories(folders.config);
        const fs::path program = TANDREL_PROGRAM_DIR;
        fs::create_symlink(program / "pack" / "classic.pac", folders.pack("classic"));
        fs::copy_file(program / "tandrel.exe.0409.mui", folders.data / "tandrel.exe.0409.mui");
        // Every row starts from settings that hold the known table and play the classic pack.
        storePack(folders, "classic");
    }
    // The test points the settings store at this run's config folder, and this resets it for the
    // next test.
    void TearDown() override { platform::setSettingsFolder({}); }

    // Runs the game on a script that waits for the menu, starts a new game
    // and reports the state at each step; the state lines it printed.
    std::vector<json> play(bool fullDisk, const std::string& locale) {
        // Waits for the menu, reports the state, presses Enter for a new game, waits and reports
        // again: two states on success.
        const fs::path script = folder.path() / "script.txt";
        writeText(script, "wait 1200\nstate\nkey Enter\nwait 1500\nstate\n");
        // For a full disk, the shell ignores SIGXFSZ, so writes past the zero file-size limit fail
        // with an error instead of ending the game. LANG and LC_ALL set the locale. exec lets
        // pclose return the game's own status, and 2>&1 merges its messages into the output kept
        // for failures.
        std::string command = std::string(fullDisk ? "trap '' XFSZ; ulimit -f 0; " : "") +
                              "LANG=" + locale + " LC_ALL=" + locale + " exec '" +
                              TANDREL_PROGRAM_DIR + "/tandrel' --seed 3 --data-dir '" +
                              folders.data.string() + "' --config-dir '" + folders.config.string() +
                              "' --headless --script '" + script.string() + "' 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            ADD_FAILURE() << "cannot run " << command;
            return {};
        }
        std::vector<json> states;
        std::string output;
        std::array<char, 1 << 16> buffer;
        // Every line is kept for the failure message. Only lines starting with '{' are parsed as
        // states, and a parse error gives a discarded value rather than an exception.
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
            output += buffer.data();
            if (buffer[0] == '{') {
                states.push_back(json::parse(buffer.data(), nullptr, false));
            }
        }
        const int status = pclose(pipe);
        // A crash or a nonzero exit fails the row even when the states look right.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                                   << output;
        return states;
    }

    test_support::TemporaryFolder folder;
    Folders folders;
};

TEST_P(DamagedGameInput, IsRefusedAndTheGameStaysUsable) {
    const GameCase& damaged = GetParam();
    damaged.damage(folders);
    const std::vector<json> states = play(damaged.fullDisk, damaged.locale);
    // Two states mean the game reached the menu and then a new game.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["screen"], 0) << "the menu";
    EXPECT_EQ(states[1]["screen"], 1) << "a new game";
    const json& game = states[1]["game"];
    // An empty playedPack means that no pack may be open at all.
    if (damaged.playedPack.empty()) {
        EXPECT_EQ(game["packModule"], false);
    } else {
        EXPECT_EQ(game["packModule"], true);
        EXPECT_EQ(game["packName"], damaged.playedPack);
        EXPECT_EQ(game["phase"], 1) << "playing";
        EXPECT_GE(game["differenceCount"].get<int>(), 5);
    }

    // Points the settings store at this run's config folder, so readSetting sees the file the game
    // left.
    platform::setSettingsFolder(folders.config);
    if (damaged.tableKept) {
        const auto table = platform::readSetting(kKey, "score");
        ASSERT_TRUE(table);
        // The stored bytes must be unchanged, and the game must have shown the same two games.
        EXPECT_EQ(table->data, storedTable());
        EXPECT_EQ(game["scores"],
                  json::parse(R"([{"levels": 3, "points": 1500}, {"levels": 1, "points": 420}])"));
    }
    if (damaged.afterwards) {
        damaged.afterwards(folders);
    }
}

// Names each instance after its row.
INSTANTIATE_TEST_SUITE_P(Table, DamagedGameInput, ::testing::ValuesIn(kGameCases),
                         [](const auto& test) { return std::string(test.param.name); });

struct ToolCase {
    const char* name;
    // Damages the sources (a sound test pack's in `folder`, manifest.json
    // among them) and gives the tool's arguments; the tool's output pack,
    // when it makes one, is `out.pac` in `folder`.
    std::function<std::string(const fs::path& folder)> damage;
    // A substring that must appear in the tool's output.
    const char* message;
};

void PrintTo(const ToolCase& damaged, std::ostream* out) {
    *out << damaged.name;
}

// Single quotes keep spaces in temporary paths from splitting shell words.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The tool's build command, writing out.pac in the same folder as the manifest.
std::string build(const fs::path& folder) {
    return "build " + quoted(folder / "manifest.json") + " -o " + quoted(folder / "out.pac");
}

// The first level's picture path from the manifest, relative to the sources folder; rows read it
// before damaging the picture.
std::string firstPicture(const fs::path& folder) {
    return json::parse(readBytes(folder / "manifest.json"))["levels"][0]["picture"];
}

// Each row damages the sources and returns the tool's arguments. Most rows damage the manifest or
// the first picture; the last ones give the tool a damaged pack to inspect or extract.
const ToolCase kToolCases[] = {
    {"manifest_truncated",
     [](const fs::path& folder) {
         auto bytes = readBytes(folder / "manifest.json");
         bytes.resize(bytes.size() / 2);
         writeBytes(folder / "manifest.json", bytes);
         return build(folder);
     },
     "not valid JSON"},
    {"manifest_zero_length",
     [](const fs::path& folder) {
         writeBytes(folder / "manifest.json", {});
         return build(folder);
     },
     "not valid JSON"},
    {"manifest_is_a_folder",
     [](const fs::path& folder) {
         fs::remove(folder / "manifest.json");
         fs::create_directories(folder / "manifest.json");
         return build(folder);
     },
     "is a folder, not a manifest"},
    {"manifest_missing",
     [](const fs::path& folder) {
         fs::remove(folder / "manifest.json");
         return build(folder);
     },
     "cannot open the manifest"},
    {"manifest_of_binary_noise",
     [](const fs::path& folder) {
         writeBytes(folder / "manifest.json", noise(4096, 4));
         return build(folder);
     },
     "not valid JSON"},
    {"manifest_numbers_too_large",
     [](const fs::path& folder) {
         // 1e999 is valid JSON syntax but beyond the range of a double.
         writeText(folder / "manifest.json",
                   R"({"name":"x","pictureWidth":1e999,"pictureHeight":155,"levels":[]})");
         return build(folder);
     },
     "too large"},
    {"manifest_values_of_the_wrong_types",
     [](const fs::path& folder) {
         writeText(folder / "manifest.json",
                   R"({"name":7,"pictureWidth":"wide","pictureHeight":155,"levels":{}})");
         return build(folder);
     },
     "manifest.json"},
    {"picture_missing",
     [](const fs::path& folder) {
         fs::remove(folder / firstPicture(folder));
         return build(folder);
     },
     "missing or unreadable file"},
    {"picture_is_a_folder",
     [](const fs::path& folder) {
         fs::remove(folder / firstPicture(folder));
         fs::create_directories(folder / firstPicture(folder));
         return build(folder);
     },
     "is a folder, not a file"},
    {"picture_symlink_loop",
     [](const fs::path& folder) {
         const fs::path picture = folder / firstPicture(folder);
         fs::remove(picture);
         // A link to itself, so opening it never resolves.
         fs::create_symlink(picture, picture);
         return build(folder);
     },
     "missing or unreadable file"},
    {"picture_truncated",
     [](const fs::path& folder) {
         const fs::path picture = folder / firstPicture(folder);
         auto bytes = readBytes(picture);
         // 40 bytes leave only the start of the image.
         bytes.resize(40);
         writeBytes(picture, bytes);
         return build(folder);
     },
     "not a readable image"},
    {"picture_of_64_megapixels",
     [](const fs::path& folder) {
         writeBytes(folder / firstPicture(folder), test_support::jpegClaiming(8192, 8192));
         return build(folder);
     },
     "too large"},
    {"picture_2_GB_sparse",
     [](const fs::path& folder) {
         fs::resize_file(folder / firstPicture(folder), std::uintmax_t{2} << 30);
         return build(folder);
     },
     "too large for a picture"},
    {"inspect_pack_truncated",
     [](const fs::path& folder) {
         auto bytes = library(test_support::craftedPack(2));
         bytes.resize(bytes.size() / 2);
         writeBytes(folder / "damaged.pac", bytes);
         return "inspect " + quoted(folder / "damaged.pac");
     },
     "damaged.pac"},
    {"inspect_pack_zero_length",
     [](const fs::path& folder) {
         writeBytes(folder / "damaged.pac", {});
         return "inspect " + quoted(folder / "damaged.pac");
     },
     "damaged.pac"},
    {"inspect_pack_is_a_folder",
     [](const fs::path& folder) {
         fs::create_directories(folder / "damaged.pac");
         return "inspect " + quoted(folder / "damaged.pac");
     },
     "damaged.pac"},
    {"inspect_pack_2_GB_sparse",
     [](const fs::path& folder) {
         writeBytes(folder / "damaged.pac", {'M', 'Z'});
         fs::resize_file(folder / "damaged.pac", std::uintmax_t{2} << 30);
         return "inspect " + quoted(folder / "damaged.pac");
     },
     "damaged.pac"},
    {"extract_pack_with_a_looping_directory",
     [](const fs::path& folder) {
         auto bytes = library(test_support::craftedPack(2));
         // The same looping directory as in the game's table, now given to extract.
         put32(bytes, kResourceSection + 20, 0x80000000u);
         writeBytes(folder / "damaged.pac", bytes);
         return "extract " + quoted(folder / "damaged.pac") + " " + quoted(folder / "x");
     },
     "no usable header"},
};

class DamagedToolInput : public ::testing::TestWithParam<ToolCase> {};

// out.pac holds four known bytes first, so the last check shows that a refused run neither
// replaced nor removed it.
TEST_P(DamagedToolInput, IsRefusedWithAMessageAndNothingIsReplaced) {
    const ToolCase& damaged = GetParam();
    test_support::TemporaryFolder folder;
    test_support::writeTestPackSources(folder.path(), test_support::testPackManifest());
    const std::vector<std::uint8_t> previous = {'k', 'e', 'p', 't'};
    writeBytes(folder.path() / "out.pac", previous);

    // stderr is merged so the message is found whichever stream the tool used.
    const std::string command = "'" + std::string(TANDREL_PROGRAM_DIR) + "/tandrel-pack' " +
                                damaged.damage(folder.path()) + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        output += buffer.data();
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << output;
    // Exit status 1 is the tool's refusal; a signal or any other status fails the row.
    EXPECT_EQ(WEXITSTATUS(status), 1) << output;
    EXPECT_NE(output.find(damaged.message), std::string::npos) << output;
    EXPECT_EQ(readBytes(folder.path() / "out.pac"), previous);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedToolInput, ::testing::ValuesIn(kToolCases),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
