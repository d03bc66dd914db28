/*
 * Tests reading a directed-edits file and the generator that carries those edits out on a picture.
 * readDirectedEdits groups lines by their first word and keeps each edit's kind, area, optional
 * destination or colour, and source line. Mistakes throw invalid_argument naming the file and
 * line. makeDirectedEdits returns one result per asked edit, and only the edits made without
 * problems become level differences. The tests work on the StonyMeadow picture, framing its stones
 * with rectangles widened by 4 pixels.
 */
#include "tools/pack/directed_edit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "tests/support/test_pack.h"
#include "tests/tools/stony_meadow.h"
#include "tools/pack/level_generator.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

namespace fs = std::filesystem;

// Always writes edits.txt in the given folder, replacing what was there, so each mistake in the
// loop below overwrites the one before.
fs::path writeEdits(const fs::path& folder, const std::string& text) {
    const fs::path path = folder / "edits.txt";
    std::ofstream(path) << text;
    return path;
}

TEST(DirectedEdits, ReadsEveryKindWithItsOptions) {
    test_support::TemporaryFolder folder;
    const auto edits = readDirectedEdits(writeEdits(folder.path(),
                                                    "# the pizza\n"
                                                    "21-pizza remove 10 20 30 40\n"
                                                    "\n"
                                                    "21-pizza add 1 2 3 4 100 200\n"
                                                    "21-pizza recolour 5 6 7 8 #8A5A2B\n"
                                                    "21-pizza move 5 6 7 8\n"
                                                    "33-maple line 9 9 50 50\n"));
    ASSERT_EQ(edits.size(), 2u);
    const auto& pizza = edits.at("21-pizza");
    ASSERT_EQ(pizza.size(), 4u);
    EXPECT_EQ(pizza[0].kind, EditKind::Remove);
    EXPECT_EQ(pizza[0].area, cv::Rect(10, 20, 30, 40));
    EXPECT_EQ(pizza[0].line, 2);
    EXPECT_EQ(pizza[1].destination, cv::Point(100, 200));
    EXPECT_EQ(pizza[2].colour, 0x8A5A2Bu);
    // This move gives no destination, so the optional field stays empty.
    EXPECT_FALSE(pizza[3].destination);
    EXPECT_EQ(edits.at("33-maple").front().kind, EditKind::Line);
}

TEST(DirectedEdits, NamesTheLineOfAMistake) {
    // Each mistake becomes the second line of its file, after a comment line, so every error must
    // carry "edits.txt:2:" whatever the fault.
    const char* mistakes[] = {
        "21-pizza remove 10 20 30\n",                  // no height
        "21-pizza paint 10 20 30 40\n",                // no such kind
        "21-pizza edited 10 20 30 40\n",               // only import makes these
        "21-pizza remove 10 20 0 40\n",                // empty
        "21-pizza remove 10 20 30 40 100 200\n",       // a destination for a removal
        "21-pizza recolour 10 20 30 40 #12345G\n",     // not a colour
        "21-pizza add 10 20 30 40 100\n",              // half a destination
        "21-pizza move 10 20 30 40 100 200 #123456\n"  // a colour for a move
    };
    test_support::TemporaryFolder folder;
    for (const char* mistake : mistakes) {
        const fs::path path = writeEdits(folder.path(), std::string("# first\n") + mistake);
        try {
            (void)readDirectedEdits(path);
            // Reached only when readDirectedEdits returned without throwing.
            ADD_FAILURE() << "accepted " << mistake;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("edits.txt:2:"), std::string::npos)
                << error.what();
        }
    }
}

TEST(DirectedEdits, TheGeneratorMakesTheAskedEditsOnTheFramedObjects) {
    const StonyMeadow meadow;
    const cv::Rect stone = widened(meadow.stones[2], 4);
    const cv::Rect copied = widened(meadow.stones[1], 4);
    const cv::Point landing(240, 150);
    // Each edit carries its own source line, 1 to 5. The test expects the first three to succeed
    // and the mirror and the last remove to fail.
    const std::vector<DirectedEdit> edits = {
        {EditKind::Remove, stone, std::nullopt, std::nullopt, 1},
        {EditKind::Add, copied, landing, std::nullopt, 2},
        {EditKind::Recolour, widened(meadow.stones[3], 4), std::nullopt, 0x286E2Eu, 3},
        {EditKind::Mirror, cv::Rect(300, 130, 50, 50), std::nullopt, std::nullopt, 4},
        {EditKind::Remove, cv::Rect(460, 290, 40, 40), std::nullopt, std::nullopt, 5},
    };
    GeneratorOptions options;
    options.seed = 3;
    const DirectedLevel made = makeDirectedEdits(meadow.picture, "meadow", options, edits);
    ASSERT_EQ(made.results.size(), edits.size());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(made.results[i].problems.empty())
            << i << ": " << (made.results[i].problems.empty() ? "" : made.results[i].problems[0]);
    }
    // Only the three successful edits become differences, in the order they were asked.
    ASSERT_EQ(made.level.differences.size(), 3u);
    EXPECT_EQ(made.level.differences[0].kind, EditKind::Remove);
    // The removal's patch must cover the centre of the stone's framed area, (tl + br) / 2.
    EXPECT_TRUE(made.level.differences[0].patched.rect.contains((stone.tl() + stone.br()) / 2));
    EXPECT_EQ(made.level.differences[1].kind, EditKind::Add);
    // The check treats landing as the top-left of the copy, so the copy's centre is landing plus
    // half the copied size.
    EXPECT_TRUE(made.level.differences[1].patched.rect.contains(
        landing + cv::Point(copied.width / 2, copied.height / 2)));
    EXPECT_EQ(made.level.differences[2].kind, EditKind::Recolour);
    // The finished differences are checked against the untouched picture by checkLevel.
    const LevelReport report = checkLevel(meadow.picture, made.level.patchedDifferences());
    EXPECT_TRUE(report.passed()) << (report.problems.empty() ? "" : report.problems[0]);

    // Flipping bare ground shows nothing; an area off the picture is no place.
    const auto& flipped = made.results[3].problems;
    EXPECT_TRUE(std::any_of(flipped.begin(), flipped.end(), [](const std::string& problem) {
        return problem.find("hardly visible at play size") != std::string::npos;
    }));
    // The 40 × 40 area at 460,290 reaches x 500 and y 330; the test expects this to be reported as
    // leaving the picture.
    ASSERT_FALSE(made.results[4].problems.empty());
    EXPECT_NE(made.results[4].problems.front().find("leaves the picture"), std::string::npos);
}

TEST(DirectedEdits, DroppingALineLeavesTheOtherLinesDifferencesAsTheyWere) {
    const StonyMeadow meadow;
    const std::vector<DirectedEdit> all = {
        {EditKind::Remove, widened(meadow.stones[0], 4), std::nullopt, std::nullopt, 1},
        {EditKind::Remove, widened(meadow.stones[2], 4), std::nullopt, std::nullopt, 2},
        {EditKind::Add, widened(meadow.stones[1], 4), cv::Point(240, 150), std::nullopt, 3},
        {EditKind::Remove, widened(meadow.stones[4], 4), std::nullopt, std::nullopt, 4},
    };
    // fewer drops only the first edit. With the same seed, every remaining edit must produce an
    // identical rect and patch, so one edit's result does not depend on the edits before it.
    const std::vector<DirectedEdit> fewer(all.begin() + 1, all.end());
    GeneratorOptions options;
    options.seed = 3;
    const auto withAll = makeDirectedEdits(meadow.picture, "meadow", options, all).level;
    const auto withFewer = makeDirectedEdits(meadow.picture, "meadow", options, fewer).level;
    ASSERT_EQ(withAll.differences.size(), all.size());
    ASSERT_EQ(withFewer.differences.size(), fewer.size());
    for (std::size_t i = 0; i < fewer.size(); ++i) {
        // withAll is offset by one because its first difference comes from the dropped edit.
        const PatchedDifference& before = withAll.differences[i + 1].patched;
        const PatchedDifference& after = withFewer.differences[i].patched;
        EXPECT_EQ(before.rect, after.rect) << i;
        ASSERT_EQ(before.patch.size(), after.patch.size()) << i;
        // NORM_INF of the difference is the largest single-pixel gap, so 0 means every pixel is
        // equal.
        EXPECT_EQ(cv::norm(before.patch, after.patch, cv::NORM_INF), 0.0) << i;
    }
}

}  // namespace
}  // namespace pack_tool
