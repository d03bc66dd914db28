/*
 * Tests the settings store, which keeps registry-style values in a REGEDIT4 text file, user.reg,
 * inside a settings folder. Each fixture test points the store at its own temporary folder, writes
 * with writeSettings and reads back with readSetting, settingExists and settingsKeyExists. They
 * check the file's exact text, its permissions, leftover temporary files, damaged lines, a file
 * that cannot be read and read-only mode. A last group checks how the folder is chosen and that
 * formatting a parsed SettingsDocument is stable.
 */
#include "platform/settings/settings_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings/settings_document.h"

namespace {

namespace fs = std::filesystem;
using platform::SettingType;
using platform::SettingValue;

// Given without a root; the file shows it under HKEY_CURRENT_USER.
constexpr std::string_view kKey = "Software\\Varnoth\\Tandrel";

// Encodes text as Text data: each UTF-16 unit low byte first, then two zero bytes as the
// terminator, so u"ab" gives 'a', 0, 'b', 0, 0, 0.
SettingValue textValue(std::u16string_view text) {
    SettingValue value{SettingType::Text, {}};
    for (const char16_t unit : text) {
        value.data.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        value.data.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    value.data.insert(value.data.end(), {0, 0});
    return value;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsStoreTest : public testing::Test {
protected:
    // The process id and test name give each test its own folder, and removing it first clears one
    // left by a run that was killed.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tandrel-settings-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        // Every store call in the test then works under this folder, in the file that file()
        // names.
        platform::setSettingsFolder(folder_ / "config");
    }
    void TearDown() override { fs::remove_all(folder_); }

    fs::path file() const { return folder_ / "config" / "user.reg"; }

    fs::path folder_;
};

TEST_F(SettingsStoreTest, WritesReadableRegistryTextAndReadsItBack) {
    const SettingValue binary{SettingType::Binary, {0x03, 0x00, 0xff, 0x10}};
    // Four bytes, lowest first: 0x0c, 0x04, 0, 0 is written below as dword:0000040c.
    const SettingValue number{SettingType::Number, {0x0c, 0x04, 0x00, 0x00}};
    ASSERT_TRUE(
        platform::writeSettings(kKey, {{"score", binary}, {"pack", textValue(u"classic")}}));
    // The trailing backslash does not reach the file, which shows the key as
    // HKEY_CURRENT_USER\MUI.
    ASSERT_TRUE(platform::writeSettings("MUI\\", {{"CurLang", number}}));

    EXPECT_EQ(readFile(file()),
              "REGEDIT4\n"
              "\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel]\n"
              "\"score\"=hex:03,00,ff,10\n"
              "\"pack\"=\"classic\"\n"
              "\n[HKEY_CURRENT_USER\\MUI]\n"
              "\"CurLang\"=dword:0000040c\n");
    // Key and value names match without regard to case, and a trailing backslash on the key is
    // ignored.
    EXPECT_EQ(platform::readSetting("software\\varnoth\\tandrel\\", "PACK")->data,
              textValue(u"classic").data);
    EXPECT_EQ(platform::readSetting(kKey, "score")->type, SettingType::Binary);
    EXPECT_EQ(platform::readSetting(kKey, "score")->data, binary.data);
    EXPECT_EQ(platform::readSetting("MUI", "CurLang")->data, number.data);
    // A parent of a written key exists, but a partial component does not: "Software\Var" is no key
    // although "Software\Varnoth" begins with it.
    EXPECT_TRUE(platform::settingsKeyExists("Software\\Varnoth"));
    EXPECT_FALSE(platform::settingsKeyExists("Software\\Var"));
    EXPECT_FALSE(platform::readSetting(kKey, "missing"));
    EXPECT_FALSE(platform::readSetting("Software\\Other", "pack"));
}

TEST_F(SettingsStoreTest, EveryValueReadsBackByteForByte) {
    // Text needing escapes, surrogate pairs, no characters or a newline; Text data that is not
    // well-formed UTF-16; empty and long binary; a short number; and a type number no enumerator
    // names: each must come back with the same type and bytes, so no value may be turned into a
    // form that loses bytes.
    const std::vector<SettingValue> values = {
        textValue(u"with \"quotes\" and \\ backslash"),
        textValue(u"caf\u00e9 \u6f22\u5b57 \U0001F600"),
        textValue(u""),
        textValue(u"two\nlines"),
        SettingValue{SettingType::Text, {'a', 0, 'b', 0}},    // no terminating 0
        SettingValue{SettingType::Text, {0x00, 0xD8, 0, 0}},  // unpaired surrogate
        SettingValue{SettingType::Text, {1, 2, 3}},           // odd size
        SettingValue{SettingType::Binary, {}},
        SettingValue{SettingType::Binary, std::vector<std::uint8_t>(84, 0xA5)},
        SettingValue{SettingType::Number, {1, 2}},
        SettingValue{static_cast<SettingType>(7), {'x', 0, 0, 0}},
    };
    for (std::size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(i);
        // Each pass overwrites the same value, so each read sees only what that pass wrote.
        ASSERT_TRUE(platform::writeSettings(kKey, {{"value", values[i]}}));
        const auto read = platform::readSetting(kKey, "value");
        ASSERT_TRUE(read);
        EXPECT_EQ(read->type, values[i].type);
        EXPECT_EQ(read->data, values[i].data);
    }
}

TEST_F(SettingsStoreTest, FileAndFolderArePrivate) {
    ASSERT_TRUE(platform::writeSettings(kKey, {{"pack", textValue(u"classic")}}));
    struct stat info {};
    ASSERT_EQ(::stat(file().c_str(), &info), 0);
    // Read and write for the owner only on the file, and access for the owner only on the folder.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ASSERT_EQ(::stat(file().parent_path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(file().parent_path()), {}), 1);
}

// Saves killed before their end leave temporary files; a later run must
// neither trip over them nor keep them forever.
TEST_F(SettingsStoreTest, TemporaryFilesLeftByKilledSavesNeitherBlockNorStay) {
    fs::create_directories(file().parent_path());
    const std::string prefix = ".user.reg.tmp-" + std::to_string(::getpid()) + "-";
    // Taking 4096 names under this process's own prefix first means the save must still succeed
    // when those temporary names are in use.
    for (int n = 0; n < 4096; ++n) {
        writeFile(file().parent_path() / (prefix + std::to_string(n)), "half a save");
    }
    // A suffix that is not a number still carries the store's prefix, and this file is expected to
    // go too.
    writeFile(file().parent_path() / ".user.reg.tmp-Ab12Cd", "half a save");
    // Another prefix, so cleanup must leave this file alone.
    writeFile(file().parent_path() / "notes.tmp-1", "not ours");
    ASSERT_TRUE(platform::writeSettings(kKey, {{"pack", textValue(u"classic")}}));
    EXPECT_EQ(platform::readSetting(kKey, "pack")->data, textValue(u"classic").data);

    // Afterwards only user.reg and the file with the other prefix may remain, whatever followed
    // the store's prefix in the others.
    platform::removeLeftoverSettingsFiles();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(file().parent_path())) {
        left.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so names are sorted before comparing.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"notes.tmp-1", "user.reg"}));
}

TEST_F(SettingsStoreTest, DamagedLinesAreIgnoredAndKeptWhenRewriting) {
    fs::create_directories(file().parent_path());
    // Each line has one kind of damage: text outside any key, a bad hex digit, an unclosed string,
    // an unknown escape, a byte that is not UTF-8, a dword of nine digits, a line with no '=', a
    // line ending in a backslash, a key under another root and a header missing its ']'. The hex
    // value wrapped onto a second line with a backslash is well formed.
    const std::string damaged =
        "REGEDIT4\n"
        "stray text before any key\n"
        "\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel]\n"
        "\"pack\"=\"ocean\"\n"
        "\"score\"=hex:03,zz,01\n"
        "\"broken\"=\"unterminated\n"
        "\"bad escape\"=\"a\\qb\"\n"
        "\"latin1\"=\"caf\xe9\"\n"
        "\"number\"=dword:123456789\n"
        "no equals sign here\n"
        "\"wrapped\"=hex:01,02,\\\n"
        "  03,04\n"
        "ends in a backslash\\\n"
        "\n[HKEY_LOCAL_MACHINE\\Software\\Elsewhere]\n"
        "\"kept\"=\"as it was\"\n"
        "\n[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel\n";
    writeFile(file(), damaged);

    EXPECT_EQ(platform::readSetting(kKey, "pack")->data, textValue(u"ocean").data);
    // The continuation line joins the wrapped hex into one four-byte value.
    EXPECT_EQ(platform::readSetting(kKey, "wrapped")->data,
              (std::vector<std::uint8_t>{1, 2, 3, 4}));
    // Damaged values read as absent, and "kept" lies under HKEY_LOCAL_MACHINE, so it is no value
    // of kKey.
    for (const char* name : {"score", "broken", "bad escape", "latin1", "number", "kept"}) {
        EXPECT_FALSE(platform::readSetting(kKey, name)) << name;
    }
    // A damaged value still exists, so that the game does not replace it unasked.
    for (const char* name : {"pack", "score", "broken", "bad escape", "number", "wrapped"}) {
        EXPECT_TRUE(platform::settingExists(kKey, name)) << name;
    }
    // A name that never appears, one that appears only under the other root, or one on a line with
    // no '=' does not exist.
    for (const char* name : {"missing", "kept", "no equals sign here"}) {
        EXPECT_FALSE(platform::settingExists(kKey, name)) << name;
    }

    // Rewriting one value must keep every damaged line byte for byte, the other root's section and
    // the unclosed header among them.
    ASSERT_TRUE(platform::writeSettings(kKey, {{"score", SettingValue{SettingType::Binary, {9}}}}));
    const std::string rewritten = readFile(file());
    for (const char* line :
         {"stray text before any key\n", "\"score\"=hex:03,zz,01\n", "\"broken\"=\"unterminated\n",
          "\"bad escape\"=\"a\\qb\"\n", "\"latin1\"=\"caf\xe9\"\n", "\"number\"=dword:123456789\n",
          "no equals sign here\n", "ends in a backslash\\\n",
          "[HKEY_LOCAL_MACHINE\\Software\\Elsewhere]\n\"kept\"=\"as it was\"\n",
          "[HKEY_CURRENT_USER\\Software\\Varnoth\\Tandrel\n"}) {
        EXPECT_NE(rewritten.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(platform::readSetting(kKey, "score")->data, (std::vector<std::uint8_t>{9}));
    EXPECT_EQ(platform::readSetting(kKey, "pack")->data, textValue(u"ocean").data);

    // A second rewrite changes nothing more: the damage neither spreads nor grows.
    ASSERT_TRUE(platform::writeSettings(kKey, {{"score", SettingValue{SettingType::Binary, {9}}}}));
    // A second write of the same value leaves the file exactly as the first rewrite left it.
    EXPECT_EQ(readFile(file()), rewritten);
}

TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder where user.reg should be makes the file unreadable, and the store must then refuse
    // to write rather than put a new file there.
    fs::create_directories(file());  // a folder where the file should be
    EXPECT_FALSE(platform::readSetting(kKey, "pack"));
    EXPECT_FALSE(platform::writeSettings(kKey, {{"pack", textValue(u"classic")}}));
    EXPECT_TRUE(fs::is_directory(file()));
}

TEST_F(SettingsStoreTest, AReadOnlyStoreReadsButNeverWrites) {
    ASSERT_TRUE(platform::writeSettings(kKey, {{"pack", textValue(u"ocean")}}));
    const std::string before = readFile(file());
    // Read-only mode stays set for later calls until it is switched off, so it is cleared again
    // before the test ends.
    platform::setSettingsReadOnly(true);
    EXPECT_FALSE(platform::writeSettings(kKey, {{"pack", textValue(u"classic")}}));
    EXPECT_EQ(platform::readSetting(kKey, "pack")->data, textValue(u"ocean").data);
    platform::setSettingsReadOnly(false);
    // The refused write left the file as it was.
    EXPECT_EQ(readFile(file()), before);
}

TEST_F(SettingsStoreTest, RefusesNamesThatWouldBreakTheFile) {
    // A newline in a value name, or a key that is only a backslash, is refused before anything is
    // written, so no file is created.
    EXPECT_FALSE(platform::writeSettings(kKey, {{"two\nlines", textValue(u"x")}}));
    EXPECT_FALSE(platform::writeSettings("\\", {{"pack", textValue(u"x")}}));
    EXPECT_FALSE(fs::exists(file()));
}

TEST(SettingsFolderTest, FollowsTheOptionThenXdgThenHome) {
    // Puts a variable back as it was, or unsets it when it was not set before.
    const auto restore = [](const char* name, const char* old) {
        if (old) {
            ::setenv(name, old, 1);
        } else {
            ::unsetenv(name);
        }
    };
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    // Copied, since a later setenv may reuse the storage that the getenv pointer refers to.
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const char* oldHome = std::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_CONFIG_HOME", "/xdg", 1);
    ::setenv("HOME", "/home/player", 1);
    // A chosen folder wins over both variables.
    platform::setSettingsFolder("/chosen/folder");
    EXPECT_EQ(platform::settingsFolder(), fs::path("/chosen/folder"));
    // An empty path clears the choice, so the folder becomes XDG_CONFIG_HOME with tandrel
    // appended.
    platform::setSettingsFolder({});
    EXPECT_EQ(platform::settingsFolder(), fs::path("/xdg/tandrel"));
    ::setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    // A relative XDG_CONFIG_HOME counts as unset, so the folder falls back to .config/tandrel
    // under HOME, just as when the variable is removed.
    EXPECT_EQ(platform::settingsFolder(), fs::path("/home/player/.config/tandrel"));
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(platform::settingsFolder(), fs::path("/home/player/.config/tandrel"));

    restore("XDG_CONFIG_HOME", oldXdg ? savedXdg.c_str() : nullptr);
    restore("HOME", oldHome ? savedHome.c_str() : nullptr);
}

}  // namespace

namespace {

// Found by the fuzzer: stray carriage returns once grew by one line per save.
TEST(SettingsDocumentTest, RewritingIsStableWhateverTheLineEndings) {
    // Plain CRLF lines, then runs of stray carriage returns before newlines around a stray line
    // and a value: after one parse and format, a second pass must give the same text, so repeated
    // saves cannot keep adding lines.
    for (const std::string_view text :
         {"REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=\"y\"\r\n",
          "REGEDIT4\r\r\r\r\nstray\r\r\n[HKEY_CURRENT_USER\\A]\r\n\"x\"=dword:1\r\r\n"}) {
        const auto first = platform::SettingsDocument::parse(text);
        // The value must still be found despite the carriage returns.
        ASSERT_TRUE(first.find("A", "x"));
        const std::string written = first.format();
        EXPECT_EQ(platform::SettingsDocument::parse(written).format(), written);
    }
}

}  // namespace
