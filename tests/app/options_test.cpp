/*
 * Checks the command-line parser and its help text. parseOptions returns a ParsedOptions whose
 * error string is empty on success and names the problem otherwise. helpText must mention each
 * option together with its placeholder.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace app {
namespace {

// Takes the arguments by value, so a test can pass a braced list of literals straight in.
ParsedOptions parse(std::vector<std::string_view> arguments) {
    return parseOptions(arguments);
}

TEST(Options, DefaultsAndEveryOption) {
    const ParsedOptions none = parse({});
    EXPECT_TRUE(none.error.empty());
    EXPECT_EQ(none.options.width, 480);
    EXPECT_EQ(none.options.height, 640);
    EXPECT_FALSE(none.options.headless);

    // Mixes both spellings, a value as the next argument and a value after an equals sign, so both
    // paths are exercised in one call.
    const ParsedOptions all =
        parse({"--size", "320x240", "--fullscreen", "--smartphone", "--script=s.txt", "--seed",
               "42", "--data-dir", "d", "--config-dir=c", "--version", "--help"});
    ASSERT_TRUE(all.error.empty()) << all.error;
    const Options& o = all.options;
    EXPECT_EQ(o.width, 320);
    EXPECT_EQ(o.height, 240);
    EXPECT_TRUE(o.fullScreen && o.smartphone && o.showVersion && o.showHelp);
    EXPECT_TRUE(o.headless);  // a script always runs headless
    EXPECT_EQ(o.script, std::filesystem::path("s.txt"));
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.dataDir, std::filesystem::path("d"));
    EXPECT_EQ(o.configDir, std::filesystem::path("c"));
}

TEST(Options, BadCommandLinesAreNamed) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* mentions;
    };
    // Each phrase only has to appear somewhere in the error text. A bare word such as a file name
    // is also reported as an unknown option. A zero width, a negative height, a third dimension
    // and an oversized width all give the same WIDTHxHEIGHT message, and an empty value after an
    // equals sign counts as missing.
    const Case cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"game.pac"}, "unknown option"},
        {{"--size"}, "--size needs a value"},
        {{"--size", "480"}, "WIDTHxHEIGHT"},
        {{"--size", "0x640"}, "WIDTHxHEIGHT"},
        {{"--size", "480x-5"}, "WIDTHxHEIGHT"},
        {{"--size", "480x640x2"}, "WIDTHxHEIGHT"},
        {{"--size", "99999x10"}, "WIDTHxHEIGHT"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--headless=yes"}, "takes no value"},
        {{"--config-dir="}, "needs a value"},
    };
    for (const Case& c : cases) {
        const ParsedOptions parsed = parseOptions(c.arguments);
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
            << c.arguments[0] << ": " << parsed.error;
    }
}

TEST(Options, HelpListsEveryOption) {
    const std::string help = helpText();
    for (const char* option :
         {"--size WxH", "--fullscreen", "--smartphone", "--headless", "--script FILE", "--seed N",
          "--data-dir DIR", "--config-dir DIR", "--version", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

}  // namespace
}  // namespace app
