/*
 * Tests the built-pack check on packs made in memory rather than by the pack tool. `paintedPack`
 * starts from `craftedPack` and swaps in each `PaintedLevel`'s record, base picture and disc
 * patches. `checkResources` writes that list to a file, opens it as a module and runs
 * `checkBuiltPack`. One test plants a single fault in level 1 and matches the exact text of
 * `describeBuiltPackCheck`. The other removes one of level 0's patches.
 */
#include "tools/pack/built_pack_check.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "tests/support/crafted_pack.h"
#include "tests/support/test_pack.h"
#include "tests/tools/synthetic_picture.h"
#include "tools/pack/mat_bitmap.h"

namespace {

namespace fs = std::filesystem;
using test_support::Resources;

// Always writes to the same file name, so each call overwrites the previous pack in that folder.
// If the module does not open, a failure is recorded and nullopt is returned.
std::optional<pack_tool::BuiltPackCheck> checkResources(const Resources& resources,
                                                        const fs::path& folder) {
    test_support::writeLibrary(folder / "checked.pac", resources);
    const auto pack = platform::openModule(folder / "checked.pac");
    if (!pack) {
        ADD_FAILURE() << "the crafted pack does not open";
        return std::nullopt;
    }
    return pack_tool::checkBuiltPack(*pack);
}

// A level of five red discs painted on the synthetic picture, each well
// inside its own rectangle: a level that passes the quality check.
struct PaintedLevel {
    cv::Mat base = pack_tool::syntheticPicture();
    std::vector<pack_tool::PatchedDifference> differences;

    // Four discs in a row and one below. Their 32-pixel rectangles (x 24–56, 104–136, 184–216,
    // 264–296 and 74–106 lower down) do not overlap.
    PaintedLevel() {
        for (const cv::Point centre : {cv::Point(40, 40), cv::Point(120, 40), cv::Point(200, 50),
                                       cv::Point(280, 40), cv::Point(90, 150)}) {
            differences.push_back(disc(centre));
        }
    }

    // For centre (40, 40) the rectangle is (24, 24, 32 × 32). The disc of radius 12 sits at the
    // patch's centre, so a ring at least 4 pixels wide keeps the base's own pixels. `clone` keeps
    // the painting off `base`. The colour is red in OpenCV's BGR order.
    [[nodiscard]] pack_tool::PatchedDifference disc(cv::Point centre) const {
        constexpr int kRadius = 12;
        const cv::Rect rect(centre.x - kRadius - 4, centre.y - kRadius - 4, 2 * kRadius + 8,
                            2 * kRadius + 8);
        cv::Mat patch = base(rect).clone();
        cv::circle(patch, {kRadius + 4, kRadius + 4}, kRadius, cv::Scalar(20, 20, 230), cv::FILLED);
        return {rect, patch};
    }
};

std::vector<std::uint8_t> pngOf(const cv::Mat& image) {
    return platform::encodePng(*pack_tool::bitmapFromMat(image));
}

// A pack of these levels, PNG pictures and patches, as the builder lays it out.
Resources paintedPack(const std::vector<PaintedLevel>& levels) {
    const auto rcData = platform::ResourceType::of(platform::resource_type::kRcData);
    const auto& records = game::packRecordType();
    const cv::Size size = levels.front().base.size();
    // `craftedPack` supplies the header with this level count and picture size, plus placeholder
    // entries that the loop below replaces. `front` needs at least one level, and every level is
    // assumed to share its size.
    Resources resources =
        test_support::craftedPack(static_cast<int>(levels.size()), size.width, size.height);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const int level = static_cast<int>(k);
        // The count is written as a low byte followed by zero, so it holds only below 256. Each
        // rectangle then adds x, y, width and height as 16-bit little-endian fields.
        std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(levels[k].differences.size()),
                                            0};
        for (const auto& difference : levels[k].differences) {
            for (const int value : {difference.rect.x, difference.rect.y, difference.rect.width,
                                    difference.rect.height}) {
                record.push_back(static_cast<std::uint8_t>(value & 0xFF));
                record.push_back(static_cast<std::uint8_t>(value >> 8));
            }
        }
        // Patches with an index beyond this level's difference count are left as `craftedPack`
        // wrote them.
        test_support::replaceResource(resources, records, game::levelRecordId(level), record);
        test_support::replaceResource(resources, rcData, game::basePictureId(level),
                                      pngOf(levels[k].base));
        for (std::size_t u = 0; u < levels[k].differences.size(); ++u) {
            test_support::replaceResource(resources, rcData,
                                          game::patchId(level, static_cast<int>(u)),
                                          pngOf(levels[k].differences[u].patch));
        }
    }
    return resources;
}

// `problem` is the exact line expected in the description, and empty means the level should pass.
struct PlantedFault {
    const char* what;
    std::function<void(PaintedLevel&)> plant;
    std::string problem;
    int passing = 5;  // differences of the level that still pass
};

TEST(BuiltPackCheckTest, NamesTheLevelAndTheProblemOfAPlantedBadPatch) {
    // Overlap case: a disc at (175, 50) gets the rectangle x 159–191, y 34–66. That crosses
    // difference 2's x 184–216, so both 1 and 2 fail and 3 pass. Seam case: brightening by 25 also
    // lifts the untouched ring, so the border no longer matches the base.
    const std::vector<PlantedFault> faults = {
        {"sound", [](PaintedLevel&) {}, ""},
        {"seam: the whole patch brightened",
         [](PaintedLevel& level) { level.differences[2].patch += cv::Scalar(25, 25, 25); },
         "difference 2: the rectangle's border differs from the base (a seam)", 4},
        {"invisible: the rectangle's own pixels, one level brighter",
         [](PaintedLevel& level) {
             level.differences[3].patch =
                 level.base(level.differences[3].rect) + cv::Scalar(1, 1, 1);
         },
         "difference 3: edit too faint", 4},
        {"two overlapping rectangles",
         [](PaintedLevel& level) {
             level.differences[1] = level.disc({175, 50});
         },
         "differences 1 and 2 overlap", 3},
    };
    // One folder serves every case, since `checked.pac` is overwritten on each pass.
    test_support::TemporaryFolder folder;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        // Level 0 is left sound as a control, and the fault goes only into level 1.
        std::vector<PaintedLevel> levels(2);
        fault.plant(levels[1]);
        const auto check = checkResources(paintedPack(levels), folder.path());
        ASSERT_TRUE(check);
        const std::string described = pack_tool::describeBuiltPackCheck(*check);
        ASSERT_EQ(check->levels.size(), 2u);
        // Every image loads in these cases, so both levels must have been checked.
        ASSERT_TRUE(check->levels[0] && check->levels[1]) << described;
        EXPECT_TRUE(check->levels[0]->passed()) << described;
        EXPECT_EQ(check->passed(), fault.problem.empty()) << described;
        if (fault.problem.empty()) {
            EXPECT_NE(described.find("2 of 2 levels pass the quality check"), std::string::npos)
                << described;
        } else {
            // Level 0 passes, so every problem listed is level 1's.
            EXPECT_NE(described.find("level 1: 5 differences, " + std::to_string(fault.passing) +
                                     " pass, FAILED"),
                      std::string::npos)
                << described;
            // The leading newline and two spaces tie the match to a problem line listed under a
            // level.
            EXPECT_NE(described.find("\n  " + fault.problem), std::string::npos) << described;
        }
    }
}

TEST(BuiltPackCheckTest, ALevelWhoseImagesDoNotLoadIsNotPassed) {
    const auto rcData = platform::ResourceType::of(platform::resource_type::kRcData);
    Resources resources = paintedPack(std::vector<PaintedLevel>(2));
    // Empty data removes the entry, so level 0 lacks patch 4 and cannot be read at all. Its check
    // result is empty rather than failed.
    test_support::replaceResource(resources, rcData, game::patchId(0, 4), {});
    test_support::TemporaryFolder folder;
    const auto check = checkResources(resources, folder.path());
    ASSERT_TRUE(check);
    EXPECT_FALSE(check->levels[0]);
    EXPECT_FALSE(check->passed());
    EXPECT_NE(pack_tool::describeBuiltPackCheck(*check).find(
                  "level 0: not checked, its record or images cannot be read"),
              std::string::npos);
}

}  // namespace
