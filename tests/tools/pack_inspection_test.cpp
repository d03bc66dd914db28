/*
 * Checks pack inspection against crafted packs that are written to disk and reopened as modules,
 * and against a pack built by the MinGW resource compiler and linker. Each damage case alters one
 * or two resources of a fresh two-level pack. It states whether the pack should stay usable and
 * which problem text must appear. The second test skips itself when those tools are absent.
 */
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

namespace {

namespace fs = std::filesystem;
using test_support::Resources;

// Writes the resources as a library, reopens it and inspects it. A pack that will not open fails
// the test and yields an empty report.
pack_tool::PackInspection inspectResources(const Resources& resources, const fs::path& folder) {
    test_support::writeLibrary(folder / "inspected.pac", resources);
    const auto pack = platform::openModule(folder / "inspected.pac");
    if (!pack) {
        ADD_FAILURE() << "the crafted pack does not open";
        return {};
    }
    return pack_tool::inspectPack(*pack);
}

// True when any problem contains the text as a substring.
bool mentions(const pack_tool::PackInspection& report, const std::string& text) {
    for (const auto& problem : report.problems) {
        if (problem.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A label, the change to make, whether the pack should stay usable, and a problem fragment; an
// empty fragment means the report must list no problems at all.
struct Damage {
    const char* what;
    std::function<void(Resources&)> apply;
    bool usable;
    std::string problem;
};

TEST(PackInspectionTest, FindsEveryProblemAndTellsWhetherThePackIsUsable) {
    const auto rcData = platform::ResourceType::of(platform::resource_type::kRcData);
    const auto& records = game::packRecordType();
    // Resource 50 is the header, and records 100 and 200 belong to levels 0 and 1. Images use
    // RCDATA ids such as 104 for a level 0 patch and 201 for the level 1 base. An empty body is
    // reported as a missing resource, as the expected messages show. The first case changes
    // nothing and must give a clean, usable report.
    const std::vector<Damage> cases = {
        {"sound", [](Resources&) {}, true, ""},
        {"no header", [&](Resources& r) { test_support::replaceResource(r, records, 50, {}); },
         false, "no header"},
        {"short header",
         [&](Resources& r) {
             // Four bytes are too few for a usable header.
             test_support::replaceResource(r, records, 50, {2, 0, 240, 0});
         },
         false, "header is unusable"},
        {"one record missing",
         [&](Resources& r) { test_support::replaceResource(r, records, 200, {}); }, true,
         "level 1: no record (BINARY 200)"},
        {"every record with four differences",
         [&](Resources& r) {
             // With both levels short of five differences the pack becomes unusable, whereas one
             // missing record alone leaves it usable.
             test_support::replaceResource(r, records, 100, test_support::recordBytes(4));
             test_support::replaceResource(r, records, 200, test_support::recordBytes(4));
         },
         false, "level 1: only 4 differences"},
        {"record shorter than its count",
         [&](Resources& r) {
             // Cuts a five-difference record to 20 bytes, which the inspector must read as holding
             // only 2 differences against a count of 5.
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
             // With a second argument of 200, recordBytes gives a record whose difference 1 lies
             // outside the 240x155 picture.
             test_support::replaceResource(r, records, 100, test_support::recordBytes(5, 200));
         },
         true, "level 0: difference 1 lies outside the picture"},
    };
    test_support::TemporaryFolder folder;
    for (const auto& damage : cases) {
        SCOPED_TRACE(damage.what);
        // A fresh two-level pack for each case, so damage never carries over.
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

// Both tools must run and exit with 0, and their output is discarded through the shell.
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
    // Header 50, level record 100 and base picture 101 use the same ids as the crafted packs, and
    // all six patches share one 20x12 PNG.
    rc << "50 BINARY \"header.bin\"\n100 BINARY \"record.bin\"\n101 RCDATA \"base.png\"\n";
    for (int u = 0; u < 6; ++u) {
        // patchId gives the image id for each difference of level 0.
        rc << game::patchId(0, u) << " RCDATA \"patch.png\"\n";
    }
    rc.close();
    // windres compiles pack.rc with cat as a pass-through preprocessor, then ld links the object
    // as a DLL with entry point 0, leaving a library that holds only resources.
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
    // storedCount is the count written in the record, which is 6 here.
    EXPECT_EQ(report.levels[0].storedCount, 6);
    EXPECT_EQ(report.levels[0].picture.width, 240);
    EXPECT_EQ(report.levels[0].picture.format, "png");
    ASSERT_EQ(report.levels[0].patches.size(), 6u);
    EXPECT_EQ(report.levels[0].patches[5].width, 20);
    // Difference 1 must come back as recordBytes laid it out: 35,10 with size 20x12.
    EXPECT_EQ(report.levels[0].differences[1], (game::Difference{35, 10, 20, 12}));
}

}  // namespace
