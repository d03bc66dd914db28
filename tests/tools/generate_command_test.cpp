/*
 * Runs the registered generate and check commands end to end on photos written into a per-test
 * temporary folder. The fixture writes two synthetic JPEGs and a credits table with a row for only
 * one of them. generate() calls the command at a fixed size of 320x208 with 3 to 5 differences.
 * files() reads an output folder into a map from relative path to bytes, so two runs can be
 * compared whole. The tests cover repeatable output, manifest contents, check catching a seam,
 * topping up a reviewed folder with --keep and --avoid, author edits, and rejection of bad
 * options.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

#include "tests/support/test_pack.h"
#include "tests/tools/stony_meadow.h"
#include "tests/tools/synthetic_picture.h"
#include "tools/pack/command_registry.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/picture_files.h"

namespace pack_tool {
namespace {

namespace fs = std::filesystem;

class GenerateCommand : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder_ / "photos");
        ASSERT_TRUE(cv::imwrite((folder_ / "photos" / "garden.jpg").string(), syntheticPicture(),
                                {cv::IMWRITE_JPEG_QUALITY, 90}));
        // meadow.jpg is 360x240 while garden.jpg uses syntheticPicture's own size. Both must come
        // out resized to the requested 320x208.
        ASSERT_TRUE(cv::imwrite((folder_ / "photos" / "meadow.jpg").string(),
                                syntheticPicture(360, 240), {cv::IMWRITE_JPEG_QUALITY, 90}));
        // Only garden.jpg gets a credit row, which is why the second level is expected to have no
        // credit.
        std::ofstream credits(folder_ / "photos" / "CREDITS.tsv");
        credits << "file\ttitle\tauthor\tlicence\tsource_package\toriginal_path\tsource_url\n"
                << "garden.jpg\tA garden\tAnn Example\tCC0\tpkg\t/x\thttps://example.org/g\n";
    }

    int generate(const std::string& output, const std::string& seed) {
        // Returns the command's exit code, 0 on success. The output name is taken relative to the
        // fixture folder.
        return commands()
            .at("generate")
            .run({(folder_ / "photos" / "garden.jpg").string(),
                  (folder_ / "photos" / "meadow.jpg").string(), "-o", (folder_ / output).string(),
                  "--seed", seed, "--size", "320x208", "--differences", "3-5"});
    }

    // Every file below `root`, relative path to bytes.
    std::map<std::string, std::vector<std::uint8_t>> files(const std::string& root) {
        std::map<std::string, std::vector<std::uint8_t>> result;
        // generic_string gives forward-slash keys. The map is ordered, so map equality compares
        // path by path and byte by byte.
        for (const auto& entry : fs::recursive_directory_iterator(folder_ / root)) {
            if (entry.is_regular_file()) {
                result[fs::relative(entry.path(), folder_ / root).generic_string()] =
                    readBytes(entry.path());
            }
        }
        return result;
    }

    // Named after the process too: other checkouts run these tests at the same time.
    test_support::TemporaryFolder temporary_;
    // A reference into temporary_, which is declared first and so is constructed before folder_
    // binds to it.
    const fs::path& folder_ = temporary_.path();
};

TEST_F(GenerateCommand, SameSeedGivesIdenticalBytes) {
    ASSERT_EQ(generate("first", "9"), 0);
    ASSERT_EQ(generate("second", "9"), 0);
    const auto first = files("first");
    // More than four files, so the equality below can't pass on a nearly empty output.
    EXPECT_GT(first.size(), 4u);
    EXPECT_EQ(first, files("second"));
}

TEST_F(GenerateCommand, WritesAManifestWithCreditsResizedBasesAndPatches) {
    ASSERT_EQ(generate("out", "1"), 0);
    const PackManifest pack = readPackManifest(folder_ / "out" / "manifest.json");
    EXPECT_EQ(pack.pictureWidth, 320);
    EXPECT_EQ(pack.pictureHeight, 208);
    ASSERT_EQ(pack.levels.size(), 2u);
    ASSERT_TRUE(pack.levels[0].credit);
    // The credit is stored as a JSON string. title and author come from the matching TSV columns,
    // and source comes from source_url.
    const auto credit = nlohmann::json::parse(*pack.levels[0].credit);
    EXPECT_EQ(credit.at("title"), "A garden");
    EXPECT_EQ(credit.at("author"), "Ann Example");
    EXPECT_EQ(credit.at("source"), "https://example.org/g");
    // A photo without a credit line gets no credit at all.
    EXPECT_FALSE(pack.levels[1].credit);
    for (const auto& level : pack.levels) {
        const LevelImages images = loadSourceLevel(level, folder_ / "out");
        EXPECT_EQ(images.base.size(), cv::Size(320, 208));
        EXPECT_GE(level.differences.size(), 3u);
        for (const auto& difference : level.differences) {
            EXPECT_FALSE(difference.kind.empty()) << difference.patch;
        }
        for (const auto& difference : images.differences) {
            // Every patch image must have exactly the size of its rectangle.
            EXPECT_EQ(difference.patch.size(), difference.rect.size());
        }
    }
}

TEST_F(GenerateCommand, CheckPassesTheOutputAndFailsAPlantedSeam) {
    ASSERT_EQ(generate("out", "1"), 0);
    EXPECT_EQ(commands().at("check").run({(folder_ / "out").string()}), 0);

    // Brighten one patch as a whole: its border no longer matches the base.
    const PackManifest pack = readPackManifest(folder_ / "out" / "manifest.json");
    // The patch path in the manifest is relative to the output folder.
    const auto patchPath = folder_ / "out" / pack.levels[0].differences[0].patch;
    cv::Mat patch = cv::imread(patchPath.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(patch.empty());
    // Adds 30 to every channel, saturating at 255, so the patch edges no longer blend with the
    // base. check must then exit with 1.
    patch += cv::Scalar(30, 30, 30);
    ASSERT_TRUE(cv::imwrite(patchPath.string(), patch));
    EXPECT_EQ(commands().at("check").run({(folder_ / "out").string()}), 1);
}

// A reviewed folder is topped up: its differences come first, byte for byte,
// and nothing new lands on a rectangle the reviewer turned down.
TEST_F(GenerateCommand, KeepTopsUpAReviewedFolderAndAvoidKeepsOffRejectedPlaces) {
    ASSERT_EQ(generate("first", "1"), 0);
    PackManifest reviewed = readPackManifest(folder_ / "first" / "manifest.json");
    auto& garden = reviewed.levels[0];
    ASSERT_GE(garden.differences.size(), 3u);
    // The copy is taken before resize(2) removes the third element.
    const ManifestDifference rejected = garden.differences[2];
    garden.differences.resize(2);
    writePackManifest(reviewed, folder_ / "first" / "manifest.json");
    // An avoid line names the photo by its file stem, then gives x, y, width and height.
    std::ofstream(folder_ / "avoid.txt") << "# turned down\n"
                                         << "garden " << rejected.x << " " << rejected.y << " "
                                         << rejected.width << " " << rejected.height << "\n";

    // Only garden.jpg is passed, so --keep supplies just its level. The 3-8 range asks for more
    // differences than the two that were kept.
    ASSERT_EQ(
        commands()
            .at("generate")
            .run({(folder_ / "photos" / "garden.jpg").string(), "-o", (folder_ / "second").string(),
                  "--seed", "2", "--size", "320x208", "--differences", "3-8", "--keep",
                  (folder_ / "first").string(), "--avoid", (folder_ / "avoid.txt").string()}),
        0);
    const PackManifest topped = readPackManifest(folder_ / "second" / "manifest.json");
    ASSERT_EQ(topped.levels.size(), 1u);
    const auto& differences = topped.levels[0].differences;
    ASSERT_GT(differences.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(differences[i].x, garden.differences[i].x);
        EXPECT_EQ(differences[i].y, garden.differences[i].y);
        EXPECT_EQ(readBytes(folder_ / "second" / differences[i].patch),
                  readBytes(folder_ / "first" / garden.differences[i].patch));
    }
    const cv::Rect avoided(rejected.x, rejected.y, rejected.width, rejected.height);
    for (std::size_t i = 2; i < differences.size(); ++i) {
        const cv::Rect rect(differences[i].x, differences[i].y, differences[i].width,
                            differences[i].height);
        // An intersection of area 0 means no overlap with the rejected rectangle; rectangles that
        // only touch at an edge still pass.
        EXPECT_EQ((rect & avoided).area(), 0) << i;
    }
}

// An author's edits replace the generator's choice for their photo: the ones
// that can be made well become the level; the others are named, and the run
// reports the failure.
TEST_F(GenerateCommand, EditsMakeTheAskedDifferencesAndNameTheOnesThatFail) {
    const StonyMeadow meadow;
    ASSERT_TRUE(cv::imwrite((folder_ / "photos" / "stones.png").string(), meadow.picture));
    const cv::Rect stone = meadow.stones[0];
    // The remove area is the stone grown by 4 on each side: x-4, y-4, width+8, height+8. The
    // mirror at 300,130 is the edit expected to fail.
    std::ofstream(folder_ / "edits.txt")
        << "stones remove " << stone.x - 4 << " " << stone.y - 4 << " " << stone.width + 8 << " "
        << stone.height + 8 << "\n"
        << "stones mirror 300 130 50 50\n";
    const int exitCode = commands()
                             .at("generate")
                             .run({(folder_ / "photos" / "stones.png").string(), "-o",
                                   (folder_ / "out").string(), "--size", "480x310", "--differences",
                                   "1-5", "--edits", (folder_ / "edits.txt").string()});
    // Exit code 1 reports the failed edit, yet the manifest is still written, holding the one
    // remove that worked.
    EXPECT_EQ(exitCode, 1);
    const PackManifest pack = readPackManifest(folder_ / "out" / "manifest.json");
    ASSERT_EQ(pack.levels.size(), 1u);
    ASSERT_EQ(pack.levels[0].differences.size(), 1u);
    EXPECT_EQ(pack.levels[0].differences[0].kind, "remove");
}

TEST_F(GenerateCommand, RejectsBadOptions) {
    // Every case must throw invalid_argument rather than return a code. The cases are: no
    // arguments, no output, a lone count, a reversed or over-large range, a tiny size, an unknown
    // difficulty, a seed with no value, an unknown option, unknown, empty or import-only kinds, a
    // missing avoid file, and a malformed avoid or edits file.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"photo.jpg"},
        {"photo.jpg", "-o", "out", "--differences", "5"},
        {"photo.jpg", "-o", "out", "--differences", "6-3"},
        {"photo.jpg", "-o", "out", "--differences", "5-21"},
        {"photo.jpg", "-o", "out", "--size", "10x10"},
        {"photo.jpg", "-o", "out", "--difficulty", "extreme"},
        {"photo.jpg", "-o", "out", "--seed"},
        {"photo.jpg", "-o", "out", "--bogus"},
        {"photo.jpg", "-o", "out", "--kinds", "remove,paint"},
        {"photo.jpg", "-o", "out", "--kinds", "remove,"},
        {"photo.jpg", "-o", "out", "--kinds", "edited"},
        {"photo.jpg", "-o", "out", "--avoid", (folder_ / "missing.txt").string()},
        {"photo.jpg", "-o", "out", "--avoid", (folder_ / "bad-avoid.txt").string()},
        {"photo.jpg", "-o", "out", "--edits", (folder_ / "bad-avoid.txt").string()},
    };
    // Written after cases is built, which holds only paths, and before any run reads the file.
    std::ofstream(folder_ / "bad-avoid.txt") << "garden 1 2 three 4\n";
    for (const auto& arguments : cases) {
        // The last argument is printed to show which case failed to throw.
        EXPECT_THROW(commands().at("generate").run(arguments), std::invalid_argument)
            << (arguments.empty() ? "" : arguments.back());
    }
}

}  // namespace
}  // namespace pack_tool
