#include "tools/pack/quality_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/tools/synthetic_picture.h"

namespace pack_tool {
namespace {

// A clean difference: a solid disc painted well inside its rectangle.
PatchedDifference paintedDisc(const cv::Mat& base, cv::Point centre, int radius) {
    const cv::Rect rect(centre.x - radius - 4, centre.y - radius - 4, 2 * radius + 8,
                        2 * radius + 8);
    cv::Mat patch = base(rect).clone();
    cv::circle(patch, {radius + 4, radius + 4}, radius, cv::Scalar(20, 20, 230), cv::FILLED);
    return {rect, patch};
}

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
    EXPECT_TRUE(report.passed()) << (report.problems.empty() ? "" : report.problems.front());
    EXPECT_EQ(report.composedPlaces, 2);
    for (const auto& difference : report.differences) {
        EXPECT_GE(difference.meanDeltaE, 8.0);
        EXPECT_EQ(difference.places, 1);
    }
}

struct PlantedFault {
    const char* name;
    PatchedDifference (*plant)(const cv::Mat& base);
    const char* expectedWord;
};

const PlantedFault kFaults[] = {
    {"seam: the patch changes its own border",
     [](const cv::Mat& base) {
         PatchedDifference difference = paintedDisc(base, {100, 100}, 12);
         difference.patch += cv::Scalar(25, 25, 25);
         return difference;
     },
     "border"},
    {"invisible: a change of one level",
     [](const cv::Mat& base) {
         const cv::Rect rect(80, 80, 40, 40);
         cv::Mat patch = base(rect).clone();
         patch(cv::Rect(8, 8, 24, 24)) += cv::Scalar(1, 1, 1);
         return PatchedDifference{rect, patch};
     },
     "faint"},
    {"tiny: a few changed pixels",
     [](const cv::Mat& base) {
         const cv::Rect rect(80, 80, 60, 60);
         cv::Mat patch = base(rect).clone();
         patch(cv::Rect(20, 20, 4, 4)).setTo(cv::Scalar(0, 0, 255));
         return PatchedDifference{rect, patch};
     },
     "changed"},
    {"two places in one patch",
     [](const cv::Mat& base) {
         const cv::Rect rect(60, 60, 100, 40);
         cv::Mat patch = base(rect).clone();
         cv::circle(patch, {14, 20}, 8, cv::Scalar(0, 0, 255), cv::FILLED);
         cv::circle(patch, {86, 20}, 8, cv::Scalar(0, 0, 255), cv::FILLED);
         return PatchedDifference{rect, patch};
     },
     "places"},
    {"patch smaller than its rectangle",
     [](const cv::Mat& base) {
         PatchedDifference difference = paintedDisc(base, {100, 100}, 12);
         difference.rect.width += 6;
         return difference;
     },
     "cover"},
    {"rectangle leaves the picture",
     [](const cv::Mat& base) {
         PatchedDifference difference = paintedDisc(base, {100, 100}, 12);
         difference.rect.x = base.cols - 10;
         return difference;
     },
     "leaves"},
};

TEST(QualityCheck, RejectsPlantedBadPatches) {
    const cv::Mat base = syntheticPicture();
    for (const auto& fault : kFaults) {
        const LevelReport report = checkLevel(base, {fault.plant(base)});
        EXPECT_FALSE(report.passed()) << fault.name;
        EXPECT_TRUE(mentions(report.problems, fault.expectedWord))
            << fault.name << ": " << (report.problems.empty() ? "" : report.problems.front());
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
    for (const auto& c : cases) {
        const std::vector<PatchedDifference> differences = {paintedDisc(base, {60, 60}, 12),
                                                            paintedDisc(base, c.second, 16)};
        const LevelReport report = checkLevel(base, differences);
        EXPECT_EQ(report.passed(), c.passes) << c.second;
        EXPECT_EQ(mentions(report.problems, "overlap"), !c.passes) << c.second;
    }
}

TEST(QualityCheck, KeepsGapIsSymmetricAndCountsTheGapExactly) {
    const cv::Rect a(0, 0, 10, 10);
    EXPECT_TRUE(keepsGap(a, {18, 0, 5, 5}, 8));
    EXPECT_FALSE(keepsGap(a, {17, 0, 5, 5}, 8));
    EXPECT_FALSE(keepsGap({17, 0, 5, 5}, a, 8));
    EXPECT_TRUE(keepsGap(a, {0, 18, 5, 5}, 8));
    EXPECT_FALSE(keepsGap(a, {5, 5, 5, 5}, 0));
}

}  // namespace
}  // namespace pack_tool
