/*
 * Exercises the level generator, which places patched rectangles on a base picture from a seed,
 * together with the quality checks that judge them. Given the same picture, name and options, it
 * must repeat itself exactly, and a different seed must move the differences. Results are checked
 * for the seam rule, spacing between rectangles, difficulty limits and the requested edit kinds.
 * One test covers topping up a reviewed set of kept differences while staying off rejected areas.
 */
#include "tools/pack/level_generator.h"

#include <gtest/gtest.h>

#include "tests/tools/stony_meadow.h"
#include "tests/tools/synthetic_picture.h"

namespace pack_tool {
namespace {

// Options for a quick level: 4 to 6 differences and the given seed, with everything else at its
// default.
GeneratorOptions smallLevel(std::uint32_t seed) {
    GeneratorOptions options;
    options.seed = seed;
    options.minimumDifferences = 4;
    options.maximumDifferences = 6;
    return options;
}

// Exact equality means the same size and type and a largest absolute difference of zero over every
// channel.
bool samePixels(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && a.type() == b.type() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

TEST(LevelGenerator, SameSeedAndNameGiveTheSameLevel) {
    const cv::Mat base = syntheticPicture();
    const GeneratedLevel first = generateLevel(base, "garden", smallLevel(3));
    const GeneratedLevel second = generateLevel(base, "garden", smallLevel(3));
    ASSERT_FALSE(first.differences.empty());
    ASSERT_EQ(first.differences.size(), second.differences.size());
    for (std::size_t i = 0; i < first.differences.size(); ++i) {
        EXPECT_EQ(first.differences[i].kind, second.differences[i].kind);
        EXPECT_EQ(first.differences[i].patched.rect, second.differences[i].patched.rect);
        EXPECT_TRUE(
            samePixels(first.differences[i].patched.patch, second.differences[i].patched.patch));
    }
}

TEST(LevelGenerator, AnotherSeedGivesOtherDifferences) {
    const cv::Mat base = syntheticPicture();
    const GeneratedLevel first = generateLevel(base, "garden", smallLevel(3));
    const GeneratedLevel other = generateLevel(base, "garden", smallLevel(4));
    ASSERT_FALSE(first.differences.empty());
    ASSERT_FALSE(other.differences.empty());
    // Only the first rectangle is compared, and with seeds 3 and 4 it must differ.
    EXPECT_NE(first.differences.front().patched.rect, other.differences.front().patched.rect);
}

TEST(LevelGenerator, DifferencesAreSeamlessApartAndVisible) {
    const cv::Mat base = syntheticPicture();
    for (const std::uint32_t seed : {1u, 2u, 5u}) {
        const GeneratedLevel level = generateLevel(base, "garden", smallLevel(seed));
        ASSERT_GE(level.differences.size(), 3u) << "seed " << seed;
        for (const auto& difference : level.differences) {
            const cv::Rect& rect = difference.patched.rect;
            EXPECT_EQ(difference.patched.patch.size(), rect.size());
            // Seam rule: the two outer rows and columns are the base's own pixels.
            cv::Mat unchanged = cv::Mat::ones(rect.size(), CV_8U) * 255;
            unchanged(cv::Rect(2, 2, rect.width - 4, rect.height - 4)).setTo(0);
            cv::Mat difference8;
            cv::absdiff(base(rect), difference.patched.patch, difference8);
            cv::Mat channelMax;
            // Sums the three channel differences into one channel, so a pixel counts as changed if
            // any channel differs.
            cv::transform(difference8, channelMax, cv::Matx13f(1, 1, 1));
            // Any changed pixel inside the border mask breaks the seam rule.
            EXPECT_EQ(cv::countNonZero(channelMax & unchanged), 0) << "seed " << seed;
        }
        for (std::size_t i = 0; i < level.differences.size(); ++i) {
            for (std::size_t j = i + 1; j < level.differences.size(); ++j) {
                // Every pair of rectangles must keep a gap of 8 pixels as judged by keepsGap, not
                // only neighbouring entries.
                EXPECT_TRUE(keepsGap(level.differences[i].patched.rect,
                                     level.differences[j].patched.rect, 8))
                    << "seed " << seed << " differences " << i << " and " << j;
            }
        }
        // The generated set must also pass checkLevel against the untouched base.
        const LevelReport report = checkLevel(base, level.patchedDifferences());
        EXPECT_TRUE(report.passed())
            << "seed " << seed << ": " << (report.problems.empty() ? "" : report.problems[0]);
    }
}

TEST(LevelGenerator, EasyDifferencesAreLargerAndStronger) {
    const cv::Mat base = syntheticPicture(480, 310);
    GeneratorOptions options = smallLevel(2);
    options.difficulty = Difficulty::Easy;
    const GeneratedLevel level = generateLevel(base, "garden", options);
    ASSERT_FALSE(level.differences.empty());
    const QualityLimits easy = limitsFor(Difficulty::Easy);
    for (const auto& difference : level.differences) {
        // Easy rectangles are at least 40 pixels in each direction.
        EXPECT_GE(difference.patched.rect.width, 40);
        EXPECT_GE(difference.patched.rect.height, 40);
        // Each difference must meet the easy limits on its own, with the colour range measured
        // over the easy play width.
        EXPECT_TRUE(
            checkDifference(base, PhotoColourRange(base, easy.playWidth), difference.patched, easy)
                .problems.empty());
        // Mirror and Line edits must not appear at Easy.
        EXPECT_NE(difference.kind, EditKind::Mirror);
        EXPECT_NE(difference.kind, EditKind::Line);
    }
}

TEST(LevelGenerator, MakesOnlyTheKindsAsked) {
    const cv::Mat base = syntheticPicture(480, 310);
    GeneratorOptions options = smallLevel(2);
    options.kinds = {EditKind::Remove, EditKind::Move};
    const GeneratedLevel level = generateLevel(base, "garden", options);
    // Only Remove and Move are allowed, and at least two differences must still come out.
    ASSERT_GE(level.differences.size(), 2u);
    for (const auto& difference : level.differences) {
        EXPECT_TRUE(difference.kind == EditKind::Remove || difference.kind == EditKind::Move)
            << editKindName(difference.kind);
    }
}

// A photo of a few whole things on grainy ground, left to the generator
// with its defaults, must give a level: a pack made from one's own photos
// in one command depends on it.
TEST(LevelGenerator, AFewThingsOnNaturalGroundMakeALevelThatPassesTheCheck) {
    const StonyMeadow meadow;
    const GeneratedLevel level = generateLevel(meadow.picture, "meadow", GeneratorOptions{});
    // With default options the generator must reach the default minimum count on a natural-looking
    // photo.
    EXPECT_GE(static_cast<int>(level.differences.size()), GeneratorOptions{}.minimumDifferences);
    const LevelReport report = checkLevel(meadow.picture, level.patchedDifferences());
    EXPECT_TRUE(report.passed()) << (report.problems.empty() ? "" : report.problems[0]);
    // Every generated difference must count as passing, not just enough of them to pass the level.
    EXPECT_EQ(report.passingDifferences, static_cast<int>(level.differences.size()));
}

TEST(LevelGenerator, KeepsReviewedDifferencesAndStaysOffAvoidedPlaces) {
    const cv::Mat base = syntheticPicture();
    const GeneratedLevel first = generateLevel(base, "garden", smallLevel(1));
    ASSERT_GE(first.differences.size(), 3u);
    // A reviewer kept the first two and turned the third down.
    const std::vector<GeneratedDifference> kept(first.differences.begin(),
                                                first.differences.begin() + 2);
    const cv::Rect turnedDown = first.differences[2].patched.rect;

    GeneratorOptions options = smallLevel(1);
    // Raising the maximum leaves room to add differences beyond the two kept.
    options.maximumDifferences = 8;
    // The kept list is passed first and the turned-down rectangle is passed as a place to avoid.
    const GeneratedLevel topped = generateLevel(base, "garden", options, kept, {turnedDown});
    ASSERT_GT(topped.differences.size(), kept.size());
    // The kept differences come back unchanged, at the front and in their order.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        EXPECT_EQ(topped.differences[i].kind, kept[i].kind);
        EXPECT_EQ(topped.differences[i].patched.rect, kept[i].patched.rect);
        EXPECT_TRUE(samePixels(topped.differences[i].patched.patch, kept[i].patched.patch));
    }
    for (std::size_t i = kept.size(); i < topped.differences.size(); ++i) {
        // New rectangles must not touch the rejected one at all, so their intersection area is
        // zero.
        EXPECT_EQ((topped.differences[i].patched.rect & turnedDown).area(), 0) << i;
    }
    const LevelReport report = checkLevel(base, topped.patchedDifferences());
    EXPECT_TRUE(report.passed()) << (report.problems.empty() ? "" : report.problems[0]);
}

}  // namespace
}  // namespace pack_tool
