/*
 * Checks jsonTextMembers, which reads a byte span as one JSON object and returns its top-level
 * string members, with escapes decoded to UTF-8. Members that are not strings and members of
 * nested objects are left out, and the result is nullopt when the text is not a single whole
 * object or is not valid UTF-8.
 */
#include "platform/resources/json_text_members.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform {
namespace {

using Members = std::map<std::string, std::string>;

std::optional<Members> membersOf(std::string_view json) {
    // The string's characters are viewed in place as bytes, so each case's text goes in unchanged.
    return jsonTextMembers(
        std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
}

TEST(JsonTextMembers, KeepsTheTextMembersOfOneObject) {
    struct Case {
        std::string_view json;
        std::optional<Members> expected;
    };
    // An empty object gives an empty map, but empty text gives nullopt.
    const Case cases[] = {
        {R"({"title":"A","author":"B"})", Members{{"author", "B"}, {"title", "A"}}},
        {R"({"title":"Caf\u00e9 \"x\"","n":7,"list":["a"],"o":{"title":"inner"},"z":null})",
         Members{{"title", "Caf\xC3\xA9 \"x\""}}},
        {"{}", Members{}},
        {R"(["title","A"])", std::nullopt},
        {R"("title")", std::nullopt},
        {R"({"title":"A")", std::nullopt},
        {R"({"title":"A"} {"title":"B"})", std::nullopt},
        {"{\"title\":\"\xFF\"}", std::nullopt},   // not UTF-8
        {R"({"title":"\ud800"})", std::nullopt},  // half a surrogate pair
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(membersOf(c.json), c.expected) << c.json;
    }
}

}  // namespace
}  // namespace platform
