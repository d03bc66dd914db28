#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <opencv2/imgcodecs.hpp>
#include <string>
#include <vector>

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
        folder_ = fs::temp_directory_path() /
                  ("tandrel-generate-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "photos");
        ASSERT_TRUE(cv::imwrite((folder_ / "photos" / "garden.jpg").string(), syntheticPicture(),
                                {cv::IMWRITE_JPEG_QUALITY, 90}));
        ASSERT_TRUE(cv::imwrite((folder_ / "photos" / "meadow.jpg").string(),
                                syntheticPicture(360, 240), {cv::IMWRITE_JPEG_QUALITY, 90}));
        std::ofstream credits(folder_ / "photos" / "CREDITS.tsv");
        credits << "file\ttitle\tauthor\tlicence\tsource_package\toriginal_path\tsource_url\n"
                << "garden.jpg\tA garden\tAnn Example\tCC0\tpkg\t/x\thttps://example.org/g\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    int generate(const std::string& output, const std::string& seed) {
        return commands()
            .at("generate")
            .run({(folder_ / "photos" / "garden.jpg").string(),
                  (folder_ / "photos" / "meadow.jpg").string(), "-o", (folder_ / output).string(),
                  "--seed", seed, "--size", "320x208", "--differences", "3-5"});
    }

    // Every file below `root`, relative path to bytes.
    std::map<std::string, std::vector<std::uint8_t>> files(const std::string& root) {
        std::map<std::string, std::vector<std::uint8_t>> result;
        for (const auto& entry : fs::recursive_directory_iterator(folder_ / root)) {
            if (entry.is_regular_file()) {
                result[fs::relative(entry.path(), folder_ / root).generic_string()] =
                    readBytes(entry.path());
            }
        }
        return result;
    }

    fs::path folder_;
};

TEST_F(GenerateCommand, SameSeedGivesIdenticalBytes) {
    ASSERT_EQ(generate("first", "9"), 0);
    ASSERT_EQ(generate("second", "9"), 0);
    const auto first = files("first");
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
            EXPECT_EQ(difference.patch.size(), difference.rect.size());
        }
    }
}

TEST_F(GenerateCommand, CheckPassesTheOutputAndFailsAPlantedSeam) {
    ASSERT_EQ(generate("out", "1"), 0);
    EXPECT_EQ(commands().at("check").run({(folder_ / "out").string()}), 0);

    // Brighten one patch as a whole: its border no longer matches the base.
    const PackManifest pack = readPackManifest(folder_ / "out" / "manifest.json");
    const auto patchPath = folder_ / "out" / pack.levels[0].differences[0].patch;
    cv::Mat patch = cv::imread(patchPath.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(patch.empty());
    patch += cv::Scalar(30, 30, 30);
    ASSERT_TRUE(cv::imwrite(patchPath.string(), patch));
    EXPECT_EQ(commands().at("check").run({(folder_ / "out").string()}), 1);
}

TEST_F(GenerateCommand, RejectsBadOptions) {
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
    };
    for (const auto& arguments : cases) {
        EXPECT_THROW(commands().at("generate").run(arguments), std::invalid_argument)
            << (arguments.empty() ? "" : arguments.back());
    }
}

}  // namespace
}  // namespace pack_tool
