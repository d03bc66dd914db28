/*
 * Tests how the language id is chosen and how per-language string modules are loaded.
 * languageIdOfLocale maps a locale name to an id. languageId tries the stored CurLang setting,
 * then LC_ALL, LC_MESSAGES and LANG, and otherwise gives 0x0409. loadLanguageModuleFrom picks the
 * module file named for that id, or the 0409 file when that one is absent, and text returns
 * terminated strings from it. The fixture gives each test a fresh settings folder and clears the
 * three locale variables, so only what a test sets can decide.
 */
#include "platform/shell/language.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "platform/resources/little_endian.h"
#include "platform/resources/resource_library_writer.h"
#include "platform/resources/string_table.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/locale_language.h"

namespace platform {
namespace {

TEST(LocaleLanguage, MapsLocaleNamesToLanguageIds) {
    // These cases show that case is ignored, codeset and "@" modifier are dropped, and an unknown
    // region falls back to its language: fr_XX gives the same id as fr_FR. C, POSIX, empty and
    // unknown languages give nullopt.
    const std::pair<const char*, std::optional<std::uint16_t>> cases[] = {
        {"fr_FR.UTF-8", 0x040C},  {"fr_CA", 0x0C0C},
        {"de", 0x0407},           {"de_AT.UTF-8@euro", 0x0C07},
        {"en_US.UTF-8", 0x0409},  {"en_GB", 0x0809},
        {"pt_BR", 0x0416},        {"DE_de", 0x0407},
        {"fr_XX", 0x040C},        {"C", std::nullopt},
        {"POSIX", std::nullopt},  {"", std::nullopt},
        {"tlh_QO", std::nullopt},
    };
    for (const auto& [locale, expected] : cases) {
        EXPECT_EQ(languageIdOfLocale(locale), expected) << locale;
    }
}

// String 101 lives in the block picked by stringBlockId(101), at slot 101 % 16 = 5.
void writeModule(const std::filesystem::path& file, std::u16string_view greeting,
                 bool withTerminator) {
    std::vector<std::uint8_t> block;
    if (withTerminator) {
        StringBlock strings;
        strings[101 % 16] = std::u16string(greeting);
        block = makeStringBlock(strings);
    } else {
        // Without a terminator the block is built by hand: each of the 16 slots holds a 16-bit
        // length and then that many UTF-16 units. For "No terminator", slot 5 holds 13 followed by
        // 13 units, and every other slot holds 0.
        for (int slot = 0; slot < 16; ++slot) {
            const bool ours = slot == 101 % 16;
            little_endian::append16(block, ours ? static_cast<std::uint32_t>(greeting.size()) : 0);
            if (ours) {
                for (const char16_t unit : greeting) {
                    little_endian::append16(block, unit);
                }
            }
        }
    }
    // The resource is always tagged 0x0409. Only the file name decides which language the loader
    // takes it for.
    const auto image = writeResourceLibrary(
        {{ResourceType::of(resource_type::kString), {stringBlockId(101), {}}, 0x0409, block}});
    // The ofstream is temporary, so it is flushed and closed before the caller loads the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image->data()),
               static_cast<std::streamsize>(image->size()));
}

class LanguageModule : public ::testing::Test {
protected:
    void SetUp() override {
        // The pid and the test name keep concurrent runs and different tests out of each other's
        // folders.
        folder_ = std::filesystem::path(::testing::TempDir()) /
                  ("language-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "config");
        // Settings go into the temporary folder, so storeLanguage writes nothing outside it.
        setSettingsFolder(folder_ / "config");
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_MESSAGES");
        ::unsetenv("LANG");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    // The id is stored as four bytes, lowest first: 0x040C becomes 0C 04 00 00.
    static void storeLanguage(std::uint32_t language) {
        SettingValue value{SettingType::Number, {}};
        for (int shift = 0; shift < 32; shift += 8) {
            value.data.push_back(static_cast<std::uint8_t>(language >> shift));
        }
        ASSERT_TRUE(writeSettings("MUI", {{"CurLang", value}}));
    }

    std::filesystem::path folder_;
};

// Each step adds a higher-priority source. LC_MESSAGES beats LANG, and LC_ALL beats both even when
// it names no language, which falls back to 0x0409. The stored setting beats every variable.
TEST_F(LanguageModule, LanguageIdPrefersTheStoreThenTheEnvironment) {
    EXPECT_EQ(languageId(), 0x0409);
    ::setenv("LANG", "de_DE.UTF-8", 1);
    EXPECT_EQ(languageId(), 0x0407);
    ::setenv("LC_MESSAGES", "fr_FR.UTF-8", 1);
    EXPECT_EQ(languageId(), 0x040C);
    ::setenv("LC_ALL", "C", 1);  // set, so it decides, and it names no language
    EXPECT_EQ(languageId(), 0x0409);
    storeLanguage(0x0407);
    EXPECT_EQ(languageId(), 0x0407);
}

TEST_F(LanguageModule, FallsBackToUnitedStatesEnglish) {
    // The stored 0x040C has no module file here, so the 0409 file is loaded.
    storeLanguage(0x040C);
    writeModule(folder_ / "tandrel.exe.0409.mui", u"Hello", true);
    ASSERT_TRUE(loadLanguageModuleFrom(folder_));
    ASSERT_NE(text(101), nullptr);
    EXPECT_EQ(std::u16string(text(101)), u"Hello");
}

TEST_F(LanguageModule, LoadsTheUsersLanguageWhenPresent) {
    storeLanguage(0x040C);
    writeModule(folder_ / "tandrel.exe.0409.mui", u"Hello", true);
    writeModule(folder_ / "tandrel.exe.040C.mui", u"Bonjour", true);
    ASSERT_TRUE(loadLanguageModuleFrom(folder_));
    EXPECT_NE(languageModule(), nullptr);
    EXPECT_EQ(std::u16string(text(101)), u"Bonjour");
    // Slot 6 of the same block is empty, so id 102 gives null, and so does -1.
    EXPECT_EQ(text(102), nullptr);
    EXPECT_EQ(text(-1), nullptr);
}

TEST_F(LanguageModule, FailsWithNoModule) {
    storeLanguage(0x040C);
    EXPECT_FALSE(loadLanguageModuleFrom(folder_));
    EXPECT_EQ(languageModule(), nullptr);
    EXPECT_EQ(text(101), nullptr);
}

TEST_F(LanguageModule, TextsAreTerminatedAndOutliveALaterLoad) {
    // The string has no terminator in the file, so text must give back a terminated copy.
    writeModule(folder_ / "tandrel.exe.0409.mui", u"No terminator", false);
    ASSERT_TRUE(loadLanguageModuleFrom(folder_));
    const char16_t* first = text(101);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(std::u16string(first), u"No terminator");
    EXPECT_EQ(text(101), first);  // copied once, then the same pointer

    // A later load replaces the module, but the pointer taken earlier still reads its old text.
    std::filesystem::remove(folder_ / "tandrel.exe.0409.mui");
    writeModule(folder_ / "tandrel.exe.0409.mui", u"Second", true);
    ASSERT_TRUE(loadLanguageModuleFrom(folder_));
    EXPECT_EQ(std::u16string(text(101)), u"Second");
    EXPECT_EQ(std::u16string(first), u"No terminator");
}

// A process that starts game after game (the soak bot, the tests) loads the
// language again for each; mapping the file anew every time once ran out of
// the guarded mappings after 64 games.
TEST_F(LanguageModule, LoadingTheSameFileAgainReusesItsModule) {
    writeModule(folder_ / "tandrel.exe.0409.mui", u"Hello", true);
    ASSERT_TRUE(loadLanguageModuleFrom(folder_));
    const Module* first = languageModule();
    // All 200 reloads must hand back the very same Module.
    for (int load = 0; load < 200; ++load) {
        ASSERT_TRUE(loadLanguageModuleFrom(folder_)) << "load " << load;
        ASSERT_EQ(languageModule(), first);
    }
    EXPECT_EQ(std::u16string(text(101)), u"Hello");
}

}  // namespace
}  // namespace platform
