#include "tools/pack/pack_inspection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

pack_tool::PackInspection inspectResources(const Resources& resources, const fs::path& folder) {
    test_support::writeLibrary(folder / "inspected.pac", resources);
    const auto pack = platform::openModule(folder / "inspected.pac");
    if (!pack) {
        ADD_FAILURE() << "the crafted pack does not open";
        return {};
    }
    return pack_tool::inspectPack(*pack);
}

bool mentions(const pack_tool::PackInspection& report, const std::string& text) {
    for (const auto& problem : report.problems) {
        if (problem.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

struct Damage {
    const char* what;
    std::function<void(Resources&)> apply;
    bool usable;
    std::string problem;
};

TEST(PackInspectionTest, FindsEveryProblemAndTellsWhetherThePackIsUsable) {
    const auto rcData = platform::ResourceType::of(platform::resource_type::kRcData);
    const auto& records = game::packRecordType();
    const std::vector<Damage> cases = {
        {"sound", [](Resources&) {}, true, ""},
        {"no header", [&](Resources& r) { test_support::replaceResource(r, records, 50, {}); },
         false, "no header"},
        {"short header",
         [&](Resources& r) {
             test_support::replaceResource(r, records, 50, {2, 0, 240, 0});
         },
         false, "header is unusable"},
        {"one record missing",
         [&](Resources& r) { test_support::replaceResource(r, records, 200, {}); }, true,
         "level 1: no record (BINARY 200)"},
        {"every record with four differences",
         [&](Resources& r) {
             test_support::replaceResource(r, records, 100, test_support::recordBytes(4));
             test_support::replaceResource(r, records, 200, test_support::recordBytes(4));
         },
         false, "level 1: only 4 differences"},
        {"record shorter than its count",
         [&](Resources& r) {
             auto bytes = test_support::recordBytes(5);
             bytes.resize(20);
             test_support::replaceResource(r, records, 100, bytes);
         },
         true, "level 0: the record holds 2 differences, its count says 5"},
        {"base picture of another size",
         [&](Resources& r) {
             test_support::replaceResource(r, rcData, 201, test_support::pngBytes(100, 100));
         },
         true, "level 1: the base picture is 100x100, not 240x155"},
        {"patch missing", [&](Resources& r) { test_support::replaceResource(r, rcData, 104, {}); },
         true, "level 0: difference 2: no patch (image 104)"},
        {"patch too small",
         [&](Resources& r) {
             test_support::replaceResource(r, rcData, 206, test_support::pngBytes(20, 11));
         },
         true, "level 1: difference 4: the patch is 20x11, smaller than its rectangle 20x12"},
        {"rectangle outside the picture",
         [&](Resources& r) {
             test_support::replaceResource(r, records, 100, test_support::recordBytes(5, 200));
         },
         true, "level 0: difference 1 lies outside the picture"},
    };
    test_support::TemporaryFolder folder;
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        Resources resources = test_support::craftedPack(2);
        damage.apply(resources);
        const auto report = inspectResources(resources, folder.path());
        EXPECT_EQ(report.usable(), damage.usable);
        if (damage.problem.empty()) {
            EXPECT_TRUE(report.problems.empty()) << report.problems.front();
        } else {
            EXPECT_TRUE(mentions(report, damage.problem)) << pack_tool::describeInspection(report);
        }
    }
}

// A level of five red discs painted on the synthetic picture, each well
// inside its own rectangle: a level that passes the quality check.
struct PaintedLevel {
    cv::Mat base = pack_tool::syntheticPicture();
    std::vector<pack_tool::PatchedDifference> differences;

    PaintedLevel() {
        for (const cv::Point centre : {cv::Point(40, 40), cv::Point(120, 40), cv::Point(200, 50),
                                       cv::Point(280, 40), cv::Point(90, 150)}) {
            differences.push_back(disc(centre));
        }
    }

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
    Resources resources =
        test_support::craftedPack(static_cast<int>(levels.size()), size.width, size.height);
    for (std::size_t k = 0; k < levels.size(); ++k) {
        const int level = static_cast<int>(k);
        std::vector<std::uint8_t> record = {static_cast<std::uint8_t>(levels[k].differences.size()),
                                            0};
        for (const auto& difference : levels[k].differences) {
            for (const int value : {difference.rect.x, difference.rect.y, difference.rect.width,
                                    difference.rect.height}) {
                record.push_back(static_cast<std::uint8_t>(value & 0xFF));
                record.push_back(static_cast<std::uint8_t>(value >> 8));
            }
        }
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

struct PlantedFault {
    const char* what;
    std::function<void(PaintedLevel&)> plant;
    std::string problem;
    int passing = 5;  // differences of the level that still pass
};

TEST(PackInspectionTest, TheQualityCheckNamesTheLevelAndTheProblemOfAPlantedBadPatch) {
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
    test_support::TemporaryFolder folder;
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.what);
        std::vector<PaintedLevel> levels(2);
        fault.plant(levels[1]);
        const auto report = inspectResources(paintedPack(levels), folder.path());
        const std::string described = pack_tool::describeInspection(report);
        EXPECT_TRUE(report.usable()) << described;
        ASSERT_EQ(report.levels.size(), 2u);
        ASSERT_TRUE(report.levels[0].quality && report.levels[1].quality) << described;
        EXPECT_TRUE(report.levels[0].quality->passed()) << described;
        EXPECT_EQ(report.passesQualityCheck(), fault.problem.empty()) << described;
        if (fault.problem.empty()) {
            EXPECT_TRUE(report.problems.empty()) << described;
            EXPECT_NE(described.find("2 of 2 levels pass the quality check"), std::string::npos)
                << described;
        } else {
            // Level 0 passes, so every problem listed is level 1's.
            EXPECT_NE(described.find("level 1: 5 differences, " + std::to_string(fault.passing) +
                                     " pass, FAILED"),
                      std::string::npos)
                << described;
            EXPECT_NE(described.find("\n  " + fault.problem), std::string::npos) << described;
        }
    }
}

TEST(PackInspectionTest, ALevelWhoseImagesDoNotLoadIsNotPassed) {
    const auto rcData = platform::ResourceType::of(platform::resource_type::kRcData);
    Resources resources = paintedPack(std::vector<PaintedLevel>(2));
    test_support::replaceResource(resources, rcData, game::patchId(0, 4), {});
    test_support::TemporaryFolder folder;
    const auto report = inspectResources(resources, folder.path());
    EXPECT_FALSE(report.levels[0].quality);
    EXPECT_FALSE(report.passesQualityCheck());
    EXPECT_NE(pack_tool::describeInspection(report).find(
                  "level 0: not checked, its record or images cannot be read"),
              std::string::npos);
}

bool haveMingwTools() {
    return std::system("x86_64-w64-mingw32-windres --version >/dev/null 2>&1") == 0 &&
           std::system("x86_64-w64-mingw32-ld --version >/dev/null 2>&1") == 0;
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A pack made by other tools: windres for the resources, the MinGW linker
// for the library.
TEST(PackInspectionTest, ReadsAPackMadeWithWindresAndLd) {
    if (!haveMingwTools()) {
        GTEST_SKIP() << "x86_64-w64-mingw32-windres or -ld is not installed";
    }
    test_support::TemporaryFolder folder;
    const fs::path dir = folder.path();
    writeBytes(dir / "header.bin", test_support::headerBytes(1, 240, 155));
    writeBytes(dir / "record.bin", test_support::recordBytes(6));
    writeBytes(dir / "base.png", test_support::pngBytes(240, 155));
    writeBytes(dir / "patch.png", test_support::pngBytes(20, 12));
    std::ofstream rc(dir / "pack.rc");
    rc << "50 BINARY \"header.bin\"\n100 BINARY \"record.bin\"\n101 RCDATA \"base.png\"\n";
    for (int u = 0; u < 6; ++u) {
        rc << game::patchId(0, u) << " RCDATA \"patch.png\"\n";
    }
    rc.close();
    const std::string command = "cd '" + dir.string() +
                                "' && x86_64-w64-mingw32-windres --preprocessor=cat -i pack.rc "
                                "-o pack.o && x86_64-w64-mingw32-ld --dll -e 0 -o windres.pac "
                                "pack.o";
    ASSERT_EQ(std::system(command.c_str()), 0);

    const auto pack = platform::openModule(dir / "windres.pac");
    ASSERT_TRUE(pack);
    const auto report = pack_tool::inspectPack(*pack);
    EXPECT_TRUE(report.usable()) << pack_tool::describeInspection(report);
    EXPECT_TRUE(report.problems.empty()) << pack_tool::describeInspection(report);
    ASSERT_TRUE(report.header);
    EXPECT_EQ(report.header->levelCount, 1);
    ASSERT_EQ(report.levels.size(), 1u);
    EXPECT_EQ(report.levels[0].storedCount, 6);
    EXPECT_EQ(report.levels[0].picture.width, 240);
    EXPECT_EQ(report.levels[0].picture.format, "png");
    ASSERT_EQ(report.levels[0].patches.size(), 6u);
    EXPECT_EQ(report.levels[0].patches[5].width, 20);
    EXPECT_EQ(report.levels[0].differences[1], (game::Difference{35, 10, 20, 12}));
}

}  // namespace
