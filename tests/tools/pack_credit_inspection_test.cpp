/*
 * Builds a three-level pack with hand-set credit resources and checks that inspection prints each
 * readable credit in the game's wording. It must report the one unreadable credit as a problem
 * while still calling the pack usable.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/pack_credits.h"
#include "game/pack_records.h"
#include "tests/support/crafted_pack.h"
#include "tests/support/test_pack.h"
#include "tools/pack/pack_inspection.h"

namespace {

// Copies the text's characters into a byte vector to use as a resource body.
std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Inspection shows each level's credit as the game reads it, and names a
// credit the game cannot read.
TEST(PackCreditInspection, ShowsEachCreditAndNamesOneTheGameCannotRead) {
    test_support::TemporaryFolder folder;
    auto resources = test_support::craftedPack(3);
    // Level 0 gets all four fields, level 1 an object with none of them, and level 2 only an
    // author.
    test_support::replaceResource(
        resources, game::packCreditType(), game::levelRecordId(0),
        bytes(
            R"({"title":"Pizza","author":"Riku Leino","licence":"CC0","source":"https://x.org/"})"));
    test_support::replaceResource(resources, game::packCreditType(), game::levelRecordId(1),
                                  bytes(R"({"note":"names nobody"})"));
    test_support::replaceResource(resources, game::packCreditType(), game::levelRecordId(2),
                                  bytes(R"({"author":"Ann"})"));
    test_support::writeLibrary(folder.path() / "credited.pac", resources);
    const auto pack = platform::openModule(folder.path() / "credited.pac");
    ASSERT_TRUE(pack);
    const pack_tool::PackInspection report = pack_tool::inspectPack(*pack);
    const std::string text = pack_tool::describeInspection(report);
    // A full credit prints the quoted title, then the author, licence and source, on one indented
    // line.
    EXPECT_NE(text.find("  credit: \"Pizza\" by Riku Leino, licence CC0, source https://x.org/\n"),
              std::string::npos)
        << text;
    // With only an author, the line is just "by" and the name.
    EXPECT_NE(text.find("  credit: by Ann\n"), std::string::npos) << text;
    // Only level 1 is a problem, and a credit lacking every recognised field still leaves
    // report.usable() true.
    ASSERT_EQ(report.problems.size(), 1u) << text;
    EXPECT_EQ(report.problems[0],
              "level 1: the credit is not a JSON object with a title, author, licence or source");
    EXPECT_TRUE(report.usable());
}

}  // namespace
