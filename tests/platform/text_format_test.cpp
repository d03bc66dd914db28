/*
 * Tests formatText, which fills %s, %d, %04X and %% fields in a UTF-16 format from a list of
 * arguments and cuts the result to a maximum length.
 */
#include "platform/text/text_format.h"

#include <gtest/gtest.h>

#include <climits>

namespace platform {
namespace {

TEST(TextFormat, FillsTheGamesFormats) {
    struct Case {
        std::u16string_view format;
        std::initializer_list<FormatArgument> arguments;
        std::u16string expected;
    };
    // %04X pads to four upper-case hex digits but keeps every digit of a longer value, and INT_MIN
    // prints in full. An unknown specifier or a lone trailing % is copied as written.
    const Case cases[] = {
        {u"%s %d", {u"Time bonus:", 400}, u"Time bonus: 400"},
        {u"%d %s x %d : %d", {2, u"Combo", 3, 1000}, u"2 Combo x 3 : 1000"},
        {u"< %s >", {u"Tap"}, u"< Tap >"},
        {u"tandrel.exe.%04X.mui", {0x40C}, u"tandrel.exe.040C.mui"},
        {u"%04X", {0x12345}, u"12345"},
        {u"%d", {-42}, u"-42"},
        {u"%d", {INT_MIN}, u"-2147483648"},
        {u"100%% %d", {7}, u"100% 7"},
        // A missing text, a missing argument or one of the other kind is left out.
        {u"[%s]", {static_cast<const char16_t*>(nullptr)}, u"[]"},
        {u"%s x %d", {u"Combo"}, u"Combo x "},
        {u"%d", {u"five"}, u""},
        {u"%q %", {}, u"%q %"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(formatText(c.format, c.arguments, 255), c.expected)
            << std::string(c.format.begin(), c.format.end());
    }
}

TEST(TextFormat, CutsTheResultToTheLongestLength) {
    // The limit counts output units: 8 keeps "Combinat", 0 gives an empty string, and 300 units of
    // text plus "!" stop at 255.
    EXPECT_EQ(formatText(u"%s x %d", {u"Combination", 5}, 8), u"Combinat");
    EXPECT_EQ(formatText(u"abc", {}, 0), u"");
    const std::u16string longText(300, u'a');
    EXPECT_EQ(formatText(u"%s!", {longText.c_str()}, 255).size(), 255u);
}

}  // namespace
}  // namespace platform
