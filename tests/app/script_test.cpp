/*
 * Checks that parseScript turns script text into ScriptCommand entries, each with its kind, its
 * line in the text and its numeric arguments. It also checks that keyCode maps key names and
 * numbers to codes, and that a bad line gives an error naming its line and leaves no commands.
 */
#include "app/script.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using Kind = ScriptCommand::Kind;

TEST(Script, EveryCommandWithItsArguments) {
    const ParsedScript script = parseScript(
        "# a comment\n"
        "size 320 240\n"
        "\n"
        "tap 10 20\n"
        "down 1 2\n"
        "move 3 4\n"
        "up 5 6\n"
        "key Enter\n"
        "keydown 0x70\n"
        "keyup q\n"
        "wait 1500\n"
        "activate 0\n"
        "shot out.png\n"
        "state\n"
        "wheel 7 8 -3\n"
        "quit\n");
    ASSERT_TRUE(script.error.empty()) << script.error;
    // first and second hold the two numeric arguments. Key commands put the key code in first and
    // 0 in second, and commands with no numbers expect 0 in both.
    struct Expected {
        Kind kind;
        int line;
        int first;
        int second;
    };
    const Expected expected[] = {
        {Kind::Size, 2, 320, 240},   {Kind::Tap, 4, 10, 20},    {Kind::Down, 5, 1, 2},
        {Kind::Move, 6, 3, 4},       {Kind::Up, 7, 5, 6},       {Kind::Key, 8, 0x0D, 0},
        {Kind::KeyDown, 9, 0x70, 0}, {Kind::KeyUp, 10, 'Q', 0}, {Kind::Wait, 11, 1500, 0},
        {Kind::Activate, 12, 0, 0},  {Kind::Shot, 13, 0, 0},    {Kind::State, 14, 0, 0},
        {Kind::Wheel, 15, 7, 8},     {Kind::Quit, 16, 0, 0},
    };
    // Asserted rather than expected, so the indexing below never reads past the parsed commands.
    ASSERT_EQ(script.commands.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const ScriptCommand& c = script.commands[i];
        EXPECT_EQ(c.kind, expected[i].kind) << i;
        EXPECT_EQ(c.line, expected[i].line) << i;
        EXPECT_EQ(c.first, expected[i].first) << i;
        EXPECT_EQ(c.second, expected[i].second) << i;
    }
    // Index 10 is the shot command and index 12 is the wheel command; their path and third
    // argument are not in the table.
    EXPECT_EQ(script.commands[10].path, "out.png");
    EXPECT_EQ(script.commands[12].third, -3);
}

TEST(Script, KeyNamesAndCodes) {
    // Names match in any case ("escape", "UP", "pagedown"). A single character gives its
    // upper-case character code ("a" gives 'A', "0" gives '0'), while "13" and "0x1b" are read as
    // numbers. A result of -1 means rejected, as for "255", "Hyper" and a bare "0x".
    const std::pair<const char*, int> cases[] = {
        {"Enter", 0x0D}, {"escape", 27},   {"Left", 0x25},     {"UP", 0x26},  {"Right", 0x27},
        {"Down", 0x28},  {"F1", 0x70},     {"f2", 0x71},       {"a", 'A'},    {"7", '7'},
        {"13", 13},      {"0x1b", 27},     {"0", '0'},         {"255", -1},   {"Hyper", -1},
        {"0x", -1},      {"PageUp", 0x21}, {"pagedown", 0x22}, {"End", 0x23}, {"Home", 0x24},
    };
    for (const auto& [name, code] : cases) {
        EXPECT_EQ(keyCode(name), code) << name;
    }
}

TEST(Script, ErrorsNameTheLine) {
    // Each script is paired with the prefix its error must start with, so several cases fix only
    // the line and the command name.
    const std::pair<const char*, const char*> cases[] = {
        {"state\njump 1 2\n", "line 2: unknown command \"jump\""},
        {"tap 1\n", "line 1: tap takes 2 argument(s)"},
        {"\n\ntap -1 5\n", "line 3:"},
        {"key Hyper\n", "line 1: unknown key \"Hyper\""},
        {"wait soon\n", "line 1: wait"},
        {"activate 2\n", "line 1: activate"},
        {"shot picture.jpg\n", "line 1: shot"},
        {"size 0 10\n", "line 1: size"},
        {"state now\n", "line 1: state takes 0"},
        {"wheel 1 2 500\n", "line 1: wheel wants"},
    };
    for (const auto& [text, message] : cases) {
        const ParsedScript script = parseScript(text);
        // rfind at position 0 returns 0 only for a prefix match. The commands must be empty even
        // when earlier lines, like "state", were valid.
        EXPECT_EQ(script.error.rfind(message, 0), 0u) << text << " -> " << script.error;
        EXPECT_TRUE(script.commands.empty());
    }
}

}  // namespace
}  // namespace app
