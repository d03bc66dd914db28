/*
 * Tests how credits for a pack's works are read. parseCredit turns one JSON resource into a
 * Credit, and readPackCredits walks a pack's levels in order and keeps each distinct credit once.
 * CreditModule serves such JSON from a map keyed by level, so the walk can be checked without
 * building a pack; the last test reads credits from a pack that the fixture builds.
 */
#include "game/pack_credits.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/pack_records.h"
#include "game_fixture.h"
#include "platform/resources/module.h"

namespace game {
namespace {

// Views the text's chars as bytes without copying. The span is valid only while the text lives,
// which holds here for the literals and for the strings the module keeps.
std::span<const std::uint8_t> bytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(PackCredits, ACreditIsAnObjectThatNamesSomething) {
    struct Case {
        std::string_view json;
        std::optional<Credit> expected;
    };
    const Case cases[] = {
        {R"({"title":"Pizza","author":"Riku Leino","licence":"CC0","source":"https://x.org/"})",
         Credit{u"Pizza", u"Riku Leino", u"CC0", u"https://x.org/"}},
        {R"({"author":"Risto Saukonp\u00e4\u00e4","year":2009})",
         Credit{u"", u"Risto Saukonp\u00e4\u00e4", u"", u""}},
        {R"({"licence":"GPL-2+","source":7})", Credit{u"", u"", u"GPL-2+", u""}},
        {R"({"title":"","author":""})", std::nullopt},
        {R"({"note":"no credit here"})", std::nullopt},
        {R"(["Pizza"])", std::nullopt},
        {"not json", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseCredit(bytesOf(c.json)), c.expected) << c.json;
    }
}

// A pack of credit resources only, by level.
class CreditModule : public platform::Module {
public:
    // The module owns the JSON texts, so the spans that find returns stay valid for the module's
    // lifetime.
    explicit CreditModule(std::map<int, std::string> credits) : credits_(std::move(credits)) {}
    std::optional<std::span<const std::uint8_t>> find(const platform::ResourceType& type,
                                                      std::uint16_t id) const override {
        // Only CREDIT resources are answered, and only for an id equal to some stored level's
        // record id; any other type or id finds nothing.
        for (const auto& [level, json] : credits_) {
            if (type.name == u"CREDIT" && id == levelRecordId(level)) {
                return bytesOf(json);
            }
        }
        return std::nullopt;
    }
    // Credits need no pictures, so no image is ever found.
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t) const override {
        return std::nullopt;
    }

private:
    std::map<int, std::string> credits_;
};

TEST(PackCredits, ReadInLevelOrderEachWorkOnceSkippingLevelsWithout) {
    // Level 2 does not parse and level 3 has no credit, so both are skipped. Level 4 repeats level
    // 0's credit and is dropped as already listed. Level 5, with only a title, still counts. Level
    // 9 lies past the six levels read.
    const CreditModule pack({{0, R"({"title":"B","author":"Ann"})"},
                             {1, R"({"title":"A","author":"Bob"})"},
                             {2, "damaged"},
                             {4, R"({"title":"B","author":"Ann"})"},
                             {5, R"({"title":"C"})"},
                             {9, R"({"title":"Past the last level"})"}});
    const std::vector<Credit> expected = {
        {u"B", u"Ann", u"", u""}, {u"A", u"Bob", u"", u""}, {u"C", u"", u"", u""}};
    EXPECT_EQ(readPackCredits(pack, 6), expected);
    // A pack with no credits gives an empty list.
    EXPECT_TRUE(readPackCredits(CreditModule({}), 6).empty());
}

class BuiltPackCredits : public GameFixture {};

TEST_F(BuiltPackCredits, ABuiltPackCarriesItsManifestsCredits) {
    const auto pack = platform::openModule(addTestPack("credited"));
    ASSERT_TRUE(pack);
    const std::vector<Credit> credits = readPackCredits(*pack, 3);
    ASSERT_EQ(credits.size(), 3u);
    // The third level's credit must carry every field from the built test pack's manifest.
    EXPECT_EQ(credits[2], (Credit{u"Bands 2", u"Test suite", u"CC0", u"generated"}));
}

}  // namespace
}  // namespace game
