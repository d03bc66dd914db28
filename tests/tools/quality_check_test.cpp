/*
 * Exercises checkLevel, the per-level quality check, on generated pictures. Each test builds a
 * base image and a list of PatchedDifference values (a rectangle and the patch image that replaces
 * the base there), then reads the LevelReport for pass or fail, per-difference measures and
 * problem texts. mentions matches a problem by a word or phrase it must contain. syntheticPicture
 * serves the checks of geometry, such as seams, faintness, size, overlap and edges, while
 * StonyMeadow, with natural colours at play size, serves the checks of what a player sees:
 * texture-only, hue-only and neon edits, a clean removal and repeated stamps. keepsGap is tested
 * directly for its gap arithmetic.
 */
#include "tools/pack/quality_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <opencv2/imgproc.hpp>
#include <string>

#include "tests/tools/stony_meadow.h"
#include "tests/tools/synthetic_picture.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

// A clean difference: a solid disc painted well inside its rectangle.
PatchedDifference paintedDisc(const cv::Mat& base, cv::Point centre, int radius) {
    // The rectangle is the disc's bounds plus 4 on each side; centre (60, 60) with radius 12 gives
    // x 44 to 76 (width 32), leaving a ring of untouched base around the disc.
    const cv::Rect rect(centre.x - radius - 4, centre.y - radius - 4, 2 * radius + 8,
                        2 * radius + 8);
    // Cloned so that painting the patch leaves the base unchanged.
    cv::Mat patch = base(rect).clone();
    // The centre is in patch coordinates, radius + 4 from the rectangle's corner.
    cv::circle(patch, {radius + 4, radius + 4}, radius, cv::Scalar(20, 20, 230), cv::FILLED);
    return {rect, patch};
}

// True when any problem text contains word as a substring.
bool mentions(const std::vector<std::string>& problems, const std::string& word) {
    return std::any_of(problems.begin(), problems.end(), [&](const std::string& problem) {
        return problem.find(word) != std::string::npos;
    });
}

TEST(QualityCheck, CleanDifferencesPass) {
    const cv::Mat base = syntheticPicture();
    const std::vector<PatchedDifference> differences = {paintedDisc(base, {60, 60}, 12),
                                                        paintedDisc(base, {200, 120}, 16)};
    const LevelReport report = checkLevel(base, differences);
    // On failure, prints the first problem, or an empty string when there is none.
    EXPECT_TRUE(report.passed()) << (report.problems.empty() ? "" : report.problems.front());
    EXPECT_EQ(report.composedPlaces, 2);
    for (const auto& difference : report.differences) {
        // The red disc on the green-grey ground must give a mean colour difference of at least 8.
        EXPECT_GE(difference.meanDeltaE, 8.0);
        // Each disc is one connected changed place, giving the level's two composed places.
        EXPECT_EQ(difference.places, 1);
    }
}

// One way to spoil a difference: plant builds the bad difference from the base, and expectedWord
// must appear in some problem the check reports.
struct PlantedFault {
    const char* name;
    PatchedDifference (*plant)(const cv::Mat& base);
    const char* expectedWord;
};

const PlantedFault kFaults[] = {
    {"seam: the patch changes its own border",
     [](const cv::Mat& base) {
         PatchedDifference difference = paintedDisc(base, {100, 100}, 12);
         // Lightening the whole patch also changes the ring of base around the disc, which must
         // match the picture.
         difference.patch += cv::Scalar(25, 25, 25);
         return difference;
     },
     "border"},
    {"invisible: a change of one level",
     [](const cv::Mat& base) {
         const cv::Rect rect(80, 80, 40, 40);
         cv::Mat patch = base(rect).clone();
         // Adds one level per channel inside a 24x24 square, a change too faint to pass.
         patch(cv::Rect(8, 8, 24, 24)) += cv::Scalar(1, 1, 1);
         return PatchedDifference{rect, patch};
     },
     "faint"},
    {"tiny: a few changed pixels",
     [](const cv::Mat& base) {
         const cv::Rect rect(80, 80, 60, 60);
         cv::Mat patch = base(rect).clone();
         // Only 16 of the patch's 3600 pixels change.
         patch(cv::Rect(20, 20, 4, 4)).setTo(cv::Scalar(0, 0, 255));
         return PatchedDifference{rect, patch};
     },
     "changed"},
    {"two places in one patch",
     [](const cv::Mat& base) {
         const cv::Rect rect(60, 60, 100, 40);
         cv::Mat patch = base(rect).clone();
         // Two discs 72 pixels apart in one 100x40 patch form two separate changed places.
         cv::circle(patch, {14, 20}, 8, cv::Scalar(0, 0, 255), cv::FILLED);
         cv::circle(patch, {86, 20}, 8, cv::Scalar(0, 0, 255), cv::FILLED);
         return PatchedDifference{rect, patch};
     },
     "places"},
    {"patch smaller than its rectangle",
     [](const cv::Mat& base) {
         PatchedDifference difference = paintedDisc(base, {100, 100}, 12);
         // The rectangle grows to 38 wide while the patch stays 32 wide.
         difference.rect.width += 6;
         return difference;
     },
     "cover"},
    {"rectangle leaves the picture",
     [](const cv::Mat& base) {
         PatchedDifference difference = paintedDisc(base, {100, 100}, 12);
         // With width 32, the rectangle starting 10 from the right edge runs 22 pixels past it.
         difference.rect.x = base.cols - 10;
         return difference;
     },
     "leaves"},
};

TEST(QualityCheck, RejectsPlantedBadPatches) {
    const cv::Mat base = syntheticPicture();
    for (const auto& fault : kFaults) {
        // Each fault is checked alone, as the only difference of its level.
        const LevelReport report = checkLevel(base, {fault.plant(base)});
        EXPECT_FALSE(report.passed()) << fault.name;
        EXPECT_TRUE(mentions(report.problems, fault.expectedWord))
            << fault.name << ": " << (report.problems.empty() ? "" : report.problems.front());
    }
}

// An object that runs off the picture may change up to the picture's edge,
// where no base lies beyond for a seam to show against; a side of the
// rectangle inside the picture must still keep the base.
TEST(QualityCheck, AChangeMayRunOffThePictureButNotOffItsRectangle) {
    const cv::Mat base = syntheticPicture();
    struct Case {
        const char* name;
        cv::Rect rect;
        cv::Rect painted;  // in the patch's own coordinates
        bool seam;
    };
    // Rectangles 40 wide or tall starting here end exactly on the right or bottom edge.
    const int right = base.cols - 40;
    const int bottom = base.rows - 40;
    // painted is in patch coordinates; in the seam cases the paint reaches a side of the rectangle
    // that lies inside the picture, either column 1 with base column 0 beyond it, or x 40 of a
    // rectangle starting at 0.
    const Case cases[] = {
        {"off the left edge", {0, 80, 40, 40}, {0, 8, 30, 24}, false},
        {"off the right edge", {right, 80, 40, 40}, {10, 8, 30, 24}, false},
        {"off the top edge", {80, 0, 40, 40}, {8, 0, 24, 30}, false},
        {"off the bottom edge", {80, bottom, 40, 40}, {8, 10, 24, 30}, false},
        {"off the corner", {0, 0, 40, 40}, {0, 0, 30, 30}, false},
        {"one pixel in from the left edge", {1, 80, 40, 40}, {0, 8, 30, 24}, true},
        {"on the left edge, off the rectangle's right side",
         {0, 80, 40, 40},
         {10, 8, 30, 24},
         true},
    };
    for (const auto& c : cases) {
        cv::Mat patch = base(c.rect).clone();
        // Solid paint makes every touched side of the rectangle differ from the base.
        patch(c.painted).setTo(cv::Scalar(20, 20, 230));
        const LevelReport report = checkLevel(base, {{c.rect, patch}});
        // Only the border problem is compared; other problems a case raises are ignored.
        EXPECT_EQ(mentions(report.problems, "border"), c.seam) << c.name;
    }
}

TEST(QualityCheck, RejectsOverlappingAndCrowdedRectangles) {
    const cv::Mat base = syntheticPicture();
    struct Case {
        cv::Point second;
        bool passes;
    };
    // The first disc's rectangle spans x 44..76; the second is 40 wide.
    const Case cases[] = {
        {{90, 60}, false},   // overlapping
        {{100, 60}, false},  // 4 pixels apart
        {{104, 60}, true},   // exactly the gap of 8
        {{60, 150}, true},   // far below
    };
    // A second disc of radius 16 has a rectangle 40 wide, so centre 104 starts it at x 84, exactly
    // 8 past the first rectangle's end at 76; centre 100 leaves 4 and centre 90 overlaps.
    for (const auto& c : cases) {
        const std::vector<PatchedDifference> differences = {paintedDisc(base, {60, 60}, 12),
                                                            paintedDisc(base, c.second, 16)};
        const LevelReport report = checkLevel(base, differences);
        EXPECT_EQ(report.passed(), c.passes) << c.second;
        // Rectangles that overlap and rectangles closer than the gap are both reported with the
        // word overlap.
        EXPECT_EQ(mentions(report.problems, "overlap"), !c.passes) << c.second;
    }
}

// The meadow's pixels at `rect` with `from`'s pixels where `mask` is set.
PatchedDifference pasted(const cv::Mat& base, const cv::Rect& rect, const cv::Mat& from,
                         const cv::Mat& mask) {
    cv::Mat patch = base(rect).clone();
    // Copies only the pixels where mask is non-zero; from and mask must have the rectangle's size.
    from.copyTo(patch, mask);
    return {rect, patch};
}

// A filled disc of 255 centred in an otherwise zero mask of the given size.
cv::Mat discMask(const cv::Size& size, int radius) {
    cv::Mat mask = cv::Mat::zeros(size, CV_8U);
    cv::circle(mask, {size.width / 2, size.height / 2}, radius, cv::Scalar(255), cv::FILLED);
    return mask;
}

// The flower with its colour turned in CIELAB by `change`, lightness kept
// where the change keeps it.
PatchedDifference recolouredFlower(const StonyMeadow& meadow,
                                   const std::function<cv::Vec3f(cv::Vec3f)>& change) {
    // The widened rectangle takes in some ground around the flower's bounds.
    const cv::Rect rect = widened(meadow.flower, 6);
    cv::Mat lab;
    // Scaling to 0..1 as float is the range OpenCV's float Lab conversion expects, giving L from 0
    // to 100.
    meadow.picture(rect).convertTo(lab, CV_32FC3, 1.0 / 255.0);
    cv::cvtColor(lab, lab, cv::COLOR_BGR2Lab);
    // The change is applied to every pixel's L, a and b values in place.
    lab.forEach<cv::Vec3f>([&](cv::Vec3f& pixel, const int*) { pixel = change(pixel); });
    cv::Mat recoloured;
    cv::cvtColor(lab, recoloured, cv::COLOR_Lab2BGR);
    // Back to 8-bit by multiplying by 255, with out-of-range values saturated.
    recoloured.convertTo(recoloured, CV_8UC3, 255.0);
    // A mask one pixel wider than the flower takes in its darker rim.
    return pasted(meadow.picture, rect, recoloured,
                  discMask(rect.size(), StonyMeadow::kFlowerRadius + 1));
}

// An edit the pixels show but a player would miss or doubt; expectedWords must appear in some
// problem text.
struct UnfairEdit {
    const char* name;
    PatchedDifference (*plant)(const StonyMeadow& meadow);
    const char* expectedWords;
};

const UnfairEdit kUnfairEdits[] = {
    {"texture-only mirror: a patch of grainy ground flipped",
     [](const StonyMeadow& meadow) {
         const cv::Rect rect(160, 140, 60, 60);
         cv::Mat flipped;
         // flipCode 1 mirrors left to right, so only the ground's texture changes, not its
         // colours.
         cv::flip(meadow.picture(rect), flipped, 1);
         cv::Mat inside = cv::Mat::zeros(rect.size(), CV_8U);
         // The inner 52x52 leaves a 4-pixel border of base untouched, so no seam is reported.
         inside(cv::Rect(4, 4, 52, 52)).setTo(255);
         return pasted(meadow.picture, rect, flipped, inside);
     },
     "hardly visible at play size to typical vision"},
    {"hue-only recolour: the red flower turned green of the same lightness",
     [](const StonyMeadow& meadow) {
         return recolouredFlower(meadow,
                                 [](cv::Vec3f lab) { return cv::Vec3f(lab[0], -lab[1], lab[2]); });
     },
     "hardly visible at play size to deuteranopia"},
    {"neon recolour: the flower in a magenta the meadow never shows",
     [](const StonyMeadow& meadow) {
         return recolouredFlower(meadow, [](cv::Vec3f lab) {
             // Raising L by 25 and a by 50 and lowering b by 90 pushes the flower to a magenta far
             // from the meadow's colours.
             return cv::Vec3f(lab[0] + 25.0f, lab[1] + 50.0f, lab[2] - 90.0f);
         });
     },
     "neon"},
};

TEST(QualityCheck, RejectsEditsThatAPlayerCannotSeeOrWouldNotBelieve) {
    const StonyMeadow meadow;
    for (const auto& edit : kUnfairEdits) {
        const LevelReport report = checkLevel(meadow.picture, {edit.plant(meadow)});
        EXPECT_FALSE(report.passed()) << edit.name;
        // The single difference must fail, so none pass.
        EXPECT_EQ(report.passingDifferences, 0) << edit.name;
        EXPECT_TRUE(mentions(report.problems, edit.expectedWords))
            << edit.name << ": " << (report.problems.empty() ? "" : report.problems.front());
        // Magnified, each is a plain change: only the player's view tells.
        EXPECT_GE(report.differences.front().meanDeltaE, QualityLimits{}.minimumMeanDeltaE)
            << edit.name;
    }
}

// The first stone covered with a disc of bare ground from below it.
PatchedDifference removedStone(const StonyMeadow& meadow) {
    const cv::Rect rect = widened(meadow.stones[0], 6);
    // The same-sized rectangle 80 pixels lower supplies bare ground to cover the stone.
    const cv::Rect ground = rect + cv::Point(0, 80);
    // A disc 3 pixels wider than the stone covers it with its rim.
    return pasted(meadow.picture, rect, meadow.picture(ground),
                  discMask(rect.size(), StonyMeadow::kStoneRadius + 3));
}

TEST(QualityCheck, AcceptsACleanRemovalOfAWholeObject) {
    const StonyMeadow meadow;
    const LevelReport report = checkLevel(meadow.picture, {removedStone(meadow)});
    EXPECT_TRUE(report.passed()) << (report.problems.empty() ? "" : report.problems.front());
    EXPECT_EQ(report.passingDifferences, 1);
    const auto& visibility = report.differences.front().visibility;
    // The removal must be visible enough in every vision the report measures.
    for (const int area : visibility.visibleArea) {
        EXPECT_GE(area, QualityLimits{}.leastPlayVisibleArea);
    }
}

TEST(QualityCheck, RejectsTheSameStoneStampedTwice) {
    const StonyMeadow meadow;
    // The second stone with 5 pixels of ground around it is the piece stamped twice.
    const cv::Rect stone = widened(meadow.stones[1], 5);
    const cv::Mat mask = discMask(stone.size(), StonyMeadow::kStoneRadius + 2);
    const auto stamp = [&](cv::Point at) {
        return pasted(meadow.picture, cv::Rect(at, stone.size()), meadow.picture(stone), mask);
    };
    // Difference 0 is the removal; differences 1 and 2 paste the same stone at x 170 and 250.
    const std::vector<PatchedDifference> stamped = {removedStone(meadow), stamp({170, 150}),
                                                    stamp({250, 150})};
    const LevelReport report = checkLevel(meadow.picture, stamped);
    EXPECT_FALSE(report.passed());
    // The problem names the stamps by their indices 1 and 2 in the list.
    EXPECT_TRUE(mentions(report.problems, "differences 1 and 2 paste the same piece"))
        << (report.problems.empty() ? "" : report.problems.front());
    // Only the removal passes; both stamps fail as repeats.
    EXPECT_EQ(report.passingDifferences, 1);
    // Each stamp alone is a fair difference.
    const LevelReport alone = checkLevel(meadow.picture, {stamped[0], stamped[1]});
    EXPECT_TRUE(alone.passed()) << (alone.problems.empty() ? "" : alone.problems.front());
}

TEST(QualityCheck, KeepsGapIsSymmetricAndCountsTheGapExactly) {
    const cv::Rect a(0, 0, 10, 10);
    // a covers x 0 to 9; a second rectangle at x 18 leaves a gap of 8 and passes, while x 17
    // leaves 7 and fails in either argument order; touching or overlapping rectangles fail even a
    // gap of 0.
    EXPECT_TRUE(keepsGap(a, {18, 0, 5, 5}, 8));
    EXPECT_FALSE(keepsGap(a, {17, 0, 5, 5}, 8));
    EXPECT_FALSE(keepsGap({17, 0, 5, 5}, a, 8));
    EXPECT_TRUE(keepsGap(a, {0, 18, 5, 5}, 8));
    EXPECT_FALSE(keepsGap(a, {5, 5, 5, 5}, 0));
}

}  // namespace
}  // namespace pack_tool
