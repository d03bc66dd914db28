/*
 * Checks the committed classic pack's manifest: its name, its 960×620 picture size and at least 30
 * levels. Each level must have 7 to 14 differences and a credit with an author and a licence. Each
 * level's source images are loaded and run through `checkLevel`, and every problem is reported,
 * not just the first. The first level's differences must all be at least 40 pixels each way.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tools/pack/pack_manifest.h"
#include "tools/pack/picture_files.h"
#include "tools/pack/quality_check.h"

namespace pack_tool {
namespace {

const std::filesystem::path kClassic = TANDREL_SOURCE_DIR "/resources/packs/classic";

// The committed, reviewed pack must keep passing the quality check, with a
// tutorial level of large differences first and playable levels only.
TEST(ClassicPack, EveryLevelPassesTheQualityCheck) {
    const PackManifest pack = readPackManifest(kClassic / "manifest.json");
    EXPECT_EQ(pack.name, "classic");
    EXPECT_EQ(pack.pictureWidth, 960);
    EXPECT_EQ(pack.pictureHeight, 620);
    ASSERT_GE(pack.levels.size(), 30u);
    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        const ManifestLevel& level = pack.levels[i];
        EXPECT_GE(level.differences.size(), 7u) << level.picture;
        EXPECT_LE(level.differences.size(), 14u) << level.picture;
        ASSERT_TRUE(level.credit) << level.picture;
        const auto credit = nlohmann::json::parse(*level.credit);
        EXPECT_FALSE(credit.value("author", "").empty()) << level.picture;
        EXPECT_FALSE(credit.value("licence", "").empty()) << level.picture;
        // Loads from the source folder, before any building, so a failure points at the committed
        // files themselves.
        const LevelImages images = loadSourceLevel(level, kClassic);
        ASSERT_EQ(images.base.size(), cv::Size(960, 620)) << level.picture;
        const LevelReport report = checkLevel(images.base, images.differences);
        for (const auto& problem : report.problems) {
            ADD_FAILURE() << level.picture << ": " << problem;
        }
    }
    // The first level must have no differences smaller than 40 pixels in either direction.
    for (const auto& difference : pack.levels.front().differences) {
        EXPECT_GE(difference.width, 40);
        EXPECT_GE(difference.height, 40);
    }
}

}  // namespace
}  // namespace pack_tool
