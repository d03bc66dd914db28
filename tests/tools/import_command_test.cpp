#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <string>
#include <vector>

#include "tests/support/test_pack.h"
#include "tests/tools/stony_meadow.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/edited_regions.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/picture_files.h"
#include "tools/pack/widened_rect.h"

namespace pack_tool {
namespace {

namespace fs = std::filesystem;

// The meadow as an image editor would change it: the first stone and the
// flower painted over with ground from below them, and the second stone
// copied onto bare ground.
cv::Mat editedMeadow(const StonyMeadow& meadow, const cv::Mat& base) {
    cv::Mat edited = base.clone();
    for (const cv::Rect& object : {meadow.stones[0], meadow.flower}) {
        const cv::Rect area = widened(object, 3);
        base(area + cv::Point(0, 60)).copyTo(edited(area));
    }
    const cv::Rect stone = widened(meadow.stones[1], 2);
    base(stone).copyTo(edited(cv::Rect(250, 150, stone.width, stone.height)));
    return edited;
}

cv::Mat composed(const cv::Mat& base, const std::vector<PatchedDifference>& differences) {
    cv::Mat copy = base.clone();
    for (const auto& difference : differences) {
        difference.patch.copyTo(copy(difference.rect));
    }
    return copy;
}

bool samePixels(const cv::Mat& a, const cv::Mat& b) {
    return a.size() == b.size() && cv::norm(a, b, cv::NORM_INF) == 0.0;
}

TEST(EditedRegions, EverySeparateChangeBecomesOneExactDifference) {
    const StonyMeadow meadow;
    const cv::Mat edited = editedMeadow(meadow, meadow.picture);
    const auto differences = editedRegions(meadow.picture, edited);
    ASSERT_EQ(differences.size(), 3u);
    EXPECT_TRUE(samePixels(composed(meadow.picture, differences), edited));
    for (const auto& difference : differences) {
        // Two rows and columns of base all round, so no rectangle edge shows.
        const cv::Rect& rect = difference.rect;
        const cv::Rect inner(rect.x + 2, rect.y + 2, rect.width - 4, rect.height - 4);
        cv::Mat border = difference.patch.clone();
        meadow.picture(inner).copyTo(border(inner - rect.tl()));
        EXPECT_TRUE(samePixels(border, meadow.picture(rect))) << rect;
    }
}

TEST(EditedRegions, DecoderNoiseAndSpecksAreNoEditAndNearbyStrokesAreOne) {
    const StonyMeadow meadow;
    cv::Mat edited = editedMeadow(meadow, meadow.picture);
    // Another decoder's rounding over a wide area, and a speck of two pixels.
    edited(cv::Rect(0, 120, 480, 20)) += cv::Scalar(3, 2, 3);
    edited(cv::Rect(460, 10, 2, 1)).setTo(cv::Scalar(255, 255, 255));
    // Two strokes 5 pixels apart: closer than the game's gap, one place.
    cv::line(edited, {150, 280}, {190, 280}, cv::Scalar(20, 20, 20), 3);
    cv::line(edited, {150, 288}, {190, 288}, cv::Scalar(20, 20, 20), 3);
    const auto differences = editedRegions(meadow.picture, edited);
    ASSERT_EQ(differences.size(), 4u);
    const auto strokes =
        std::count_if(differences.begin(), differences.end(), [](const auto& difference) {
            return difference.rect.contains({150, 280}) && difference.rect.contains({190, 288});
        });
    EXPECT_EQ(strokes, 1);
}

TEST(ImportCommand, TurnsAnEditedPhotoIntoALevelOfExactDifferences) {
    test_support::TemporaryFolder folder;
    const StonyMeadow meadow;
    const fs::path basePath = folder.path() / "meadow.jpg";
    ASSERT_TRUE(cv::imwrite(basePath.string(), meadow.picture, {cv::IMWRITE_JPEG_QUALITY, 90}));
    {
        std::ofstream credits(folder.path() / "CREDITS.tsv");
        credits << "file\ttitle\tauthor\tlicence\tsource_package\toriginal_path\tsource_url\n"
                << "meadow.jpg\tA meadow\tAnn Example\tCC0\tpkg\t/x\thttps://example.org/m\n";
    }
    // Edited from the pixels the game decodes, as a person would from the base.
    const cv::Mat base = decodePicture(readBytes(basePath));
    const cv::Mat edited = editedMeadow(meadow, base);
    const fs::path editedPath = folder.path() / "meadow-edited.png";
    ASSERT_TRUE(cv::imwrite(editedPath.string(), edited));

    const fs::path pack = folder.path() / "pack";
    EXPECT_EQ(
        commands().at("import").run({basePath.string(), editedPath.string(), "-o", pack.string()}),
        0);
    const PackManifest manifest = readPackManifest(pack / "manifest.json");
    ASSERT_EQ(manifest.levels.size(), 1u);
    const ManifestLevel& level = manifest.levels.front();
    EXPECT_EQ(readBytes(pack / level.picture), readBytes(basePath));
    ASSERT_TRUE(level.credit);
    EXPECT_EQ(nlohmann::json::parse(*level.credit).value("author", ""), "Ann Example");
    ASSERT_EQ(level.differences.size(), 3u);
    for (const auto& difference : level.differences) {
        EXPECT_EQ(difference.kind, "edited");
    }
    const LevelImages images = loadSourceLevel(level, pack);
    EXPECT_TRUE(samePixels(composed(images.base, images.differences), edited));

    // A second import of the same photo replaces its level.
    EXPECT_EQ(
        commands().at("import").run({basePath.string(), editedPath.string(), "-o", pack.string()}),
        0);
    EXPECT_EQ(readPackManifest(pack / "manifest.json").levels.size(), 1u);

    // Made again from the level's own base picture, the level keeps the
    // credit of the photo it is named after.
    EXPECT_EQ(commands().at("import").run({(pack / level.picture).string(), editedPath.string(),
                                           "-o", pack.string(), "--name", "meadow", "--credits",
                                           (folder.path() / "CREDITS.tsv").string()}),
              0);
    const PackManifest again = readPackManifest(pack / "manifest.json");
    ASSERT_EQ(again.levels.size(), 1u);
    ASSERT_TRUE(again.levels.front().credit);
    EXPECT_EQ(nlohmann::json::parse(*again.levels.front().credit).value("author", ""),
              "Ann Example");

    EXPECT_THROW(commands().at("import").run({basePath.string(), "-o", pack.string()}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace pack_tool
