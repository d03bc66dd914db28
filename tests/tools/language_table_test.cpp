/*
 * Checks the parser that turns a language text file into a hex language id, numbered strings and
 * per-menu items. It also checks that each shipped table holds every text the game requests and
 * agrees with the resource module found beside the program. Parsing works on a plain string, and
 * malformed input must throw std::runtime_error whose message names the offending line, or says no
 * language was given.
 */
#include "tools/pack/language_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/resources/menu_template.h"
#include "platform/resources/resource_library.h"
#include "platform/resources/string_table.h"

namespace pack_tool {
namespace {

TEST(LanguageTable, ReadsStringsMenusAndEscapes) {
    // The input mixes a comment line, a blank line, lowercase hex, trailing spaces, an id with no
    // spaces around '=', leading indentation and a CRLF ending, and each must be accepted.
    const LanguageTable table = parseLanguageTable(
        "# a comment\n"
        "\n"
        "language 040c\n"
        "101 = Nouvelle partie  \n"
        "306=Deux lignes\\net un\\ttab, un \\\\\n"
        "  menu 102 2 = OK\n"
        "menu 102 40001 = Site web\r\n");
    // The language header is read as hexadecimal, so 040c gives 0x040C.
    EXPECT_EQ(table.language, 0x040C);
    // Trailing spaces after the text are dropped.
    EXPECT_EQ(table.strings.at(101), u"Nouvelle partie");
    EXPECT_EQ(table.strings.at(306), u"Deux lignes\net un\ttab, un \\");
    // Both menu lines for 102 go into one list in file order, so the second carries command 40001.
    ASSERT_EQ(table.menus.at(102).size(), 2u);
    EXPECT_EQ(table.menus.at(102)[1].text, u"Site web");
    EXPECT_EQ(table.menus.at(102)[1].command, 40001);
}

TEST(LanguageTable, RefusesMalformedTablesNamingTheLine) {
    // Each case pairs an input with a fragment the error must contain: a string before any
    // language, a second language line, a repeated id, an id past 16 bits (70000 > 65535), a
    // non-numeric id, an unknown escape, invalid UTF-8, a menu line without its command, a line
    // with no '=', and a file with no language at all.
    const std::pair<const char*, const char*> cases[] = {
        {"101 = no language\n", "line 1"},
        {"language 0409\nlanguage 040C\n", "line 2"},
        {"language 0409\n101 = a\n101 = b\n", "line 3"},
        {"language 0409\n70000 = too big\n", "line 2"},
        {"language 0409\nabc = not a number\n", "line 2"},
        {"language 0409\n101 = bad \\q escape\n", "line 2"},
        {"language 0409\n101 = \xC3\x28 broken UTF-8\n", "line 2"},
        {"language 0409\nmenu 102 = no command\n", "line 2"},
        {"language 0409\njust words\n", "line 2"},
        {"# only a comment\n", "no language"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            parseLanguageTable(text);
            // Reaching this point means the parser accepted bad input.
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    }
}

// Reads the whole file in binary mode, so line endings reach the parser unchanged.
std::string readText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every text the game asks for, in every language we ship.
TEST(ShippedLanguageTables, HoldEveryTextAndTheAboutMenu) {
    // The ids the game asks for are 101 to 111, 200 to 203 and 300 to 310, which makes 26 in all.
    std::vector<std::uint16_t> ids;
    for (int id = 101; id <= 111; ++id) {
        ids.push_back(static_cast<std::uint16_t>(id));
    }
    for (int id : {200, 201, 202, 203}) {
        ids.push_back(static_cast<std::uint16_t>(id));
    }
    for (int id = 300; id <= 310; ++id) {
        ids.push_back(static_cast<std::uint16_t>(id));
    }
    const std::filesystem::path folder =
        std::filesystem::path(TANDREL_SOURCE_DIR) / "resources/lang";
    for (const char* language : {"0409", "040C", "0407"}) {
        SCOPED_TRACE(language);
        const LanguageTable table =
            parseLanguageTable(readText(folder / (std::string(language) + ".txt")));
        // The file name is the hex language id, so parsing it in base 16 must match the header.
        EXPECT_EQ(table.language, std::stoi(language, nullptr, 16));
        for (const std::uint16_t id : ids) {
            ASSERT_TRUE(table.strings.contains(id)) << id;
            EXPECT_FALSE(table.strings.at(id).empty()) << id;
        }
        ASSERT_TRUE(table.menus.contains(102));
        const auto& menu = table.menus.at(102);
        ASSERT_EQ(menu.size(), 2u);
        EXPECT_EQ(menu[0].command, 2);
        EXPECT_EQ(menu[1].command, 40001);

        // The build put the module beside the game; it answers the same texts.
        const auto module =
            platform::ResourceLibrary::open(std::filesystem::path(TANDREL_PROGRAM_DIR) /
                                            ("tandrel.exe." + std::string(language) + ".mui"));
        ASSERT_NE(module, nullptr);
        for (const std::uint16_t id : ids) {
            // Each string in the built module must equal the text parsed from the source table.
            EXPECT_EQ(platform::findString(*module, id), table.strings.at(id)) << id;
        }
        const auto built = platform::loadMenu(*module, 102);
        ASSERT_TRUE(built);
        ASSERT_EQ(built->size(), 2u);
        EXPECT_EQ((*built)[1].text, menu[1].text);
        // Every resource in the module must carry the table's language, not only the strings and
        // the menu.
        for (const platform::ResourceEntry& entry : module->resources()) {
            EXPECT_EQ(entry.language, table.language);
        }
    }
}

}  // namespace
}  // namespace pack_tool
