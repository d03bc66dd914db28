/*
 * Checks that the pack builder refuses bad sources with messages naming the level, difference,
 * file and sizes at fault. It also checks that the manifest reader names the bad field and the
 * manifest file, and that a failed build keeps an existing pack file. Each damage case starts from
 * fresh sources written by the test-pack helpers into a temporary folder. The case then alters the
 * manifest object, the files on disk, or both, before building.
 */
#include "tools/pack/pack_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"
#include "tests/support/crafted_pack.h"
#include "tests/support/test_pack.h"

namespace {

namespace fs = std::filesystem;
using pack_tool::PackManifest;

// Creates any missing parent folders first, so cases can write into level subfolders, and writes
// the bytes unchanged in binary mode.
void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

void writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    writeText(path, std::string(bytes.begin(), bytes.end()));
}

// Encodes a blank 24-bit bitmap of the given size as PNG, for the cases that need a real image of
// the wrong size.
void writePng(const fs::path& path, int width, int height) {
    const auto bitmap = platform::Bitmap::create(width, height, 24);
    const auto png = platform::encodePng(*bitmap);
    writeText(path, std::string(png.begin(), png.end()));
}

// One damage case: a label for the trace, the change to apply, and the fragments that must all
// appear in the error.
struct BadManifest {
    const char* what;
    // Damages the sources (the manifest object and the files in the folder).
    std::function<void(PackManifest&, const fs::path&)> damage;
    std::vector<std::string> messageHolds;  // each must appear in the error
};

TEST(PackBuilderTest, EveryBadManifestIsRefusedWithAClearMessage) {
    const std::vector<BadManifest> cases = {
        {"missing base picture",
         [](PackManifest& m, const fs::path&) { m.levels[1].picture = "levels/2/none.png"; },
         {"level 1", "levels/2/none.png", "missing"}},
        {"missing patch",
         [](PackManifest& m, const fs::path&) {
             // Points difference 3 of level 0 at a path the sources do not hold, so the builder
             // must report it as missing.
             m.levels[0].differences[3].patch = "levels/1/gone.png";
         },
         {"level 0", "difference 3", "levels/1/gone.png", "missing"}},
        {"unreadable base picture",
         [](PackManifest& m, const fs::path& folder) {
             // Overwrites the level 2 base with plain text, and the message must name the file by
             // its base.png name.
             writeText(folder / m.levels[2].picture, "not an image at all");
         },
         {"level 2", "base.png", "not a readable image"}},
        {"unreadable patch",
         [](PackManifest& m, const fs::path& folder) {
             writeText(folder / m.levels[1].differences[0].patch, "\x89PNG broken");
         },
         {"level 1", "difference 0", "patch-0.png", "not a readable image"}},
        {"base picture of another size",
         [](PackManifest& m, const fs::path& folder) {
             // The manifest expects 240x155, so a 240x150 base must be reported with both sizes.
             writePng(folder / m.levels[1].picture, 240, 150);
         },
         {"level 1", "base.png", "240x150", "240x155"}},
        {"overlapping differences",
         [](PackManifest& m, const fs::path&) {
             // Placing difference 4 five pixels right of and below difference 3 makes their
             // rectangles overlap.
             m.levels[0].differences[4].x = m.levels[0].differences[3].x + 5;
             m.levels[0].differences[4].y = m.levels[0].differences[3].y + 5;
         },
         {"level 0", "difference 4", "overlaps difference 3"}},
        {"patch smaller than its rectangle",
         [](PackManifest& m, const fs::path& folder) {
             // A 24x15 patch for a 24x16 rectangle is one row short.
             writePng(folder / m.levels[2].differences[2].patch, 24, 15);
         },
         {"level 2", "difference 2", "patch-2.png", "24x15", "smaller", "24x16"}},
        {"four differences",
         [](PackManifest& m, const fs::path&) { m.levels[0].differences.resize(4); },
         {"level 0", "4 differences", "5 to 20"}},
        {"twenty-one differences",
         [](PackManifest& m, const fs::path&) {
             // Copies difference 0 into 21 slots, then lays them on a 7-by-3 grid, with x from 8
             // in steps of 32 and y from 10 in steps of 40. The last column sits at x 200 and the
             // last row at y 90, so only the count is wrong against the 5 to 20 limit.
             auto d = m.levels[1].differences[0];
             m.levels[1].differences.resize(21, d);
             for (int u = 0; u < 21; ++u) {
                 auto& difference = m.levels[1].differences[static_cast<std::size_t>(u)];
                 difference.x = 8 + 32 * (u % 7);
                 difference.y = 10 + 40 * (u / 7);
             }
         },
         {"level 1", "21 differences", "5 to 20"}},
        {"rectangle outside the picture",
         [](PackManifest& m, const fs::path&) { m.levels[2].differences[6].x = 230; },
         {"level 2", "difference 6", "outside", "240x155"}},
        {"empty rectangle",
         [](PackManifest& m, const fs::path&) { m.levels[0].differences[0].height = 0; },
         {"level 0", "difference 0", "empty"}},
        {"no levels", [](PackManifest& m, const fs::path&) { m.levels.clear(); }, {"0 levels"}},
        {"base picture of 64 megapixels",
         [](PackManifest& m, const fs::path& folder) {
             // The JPEG header claims 8192x8192, which is 64 megapixels, and the builder must
             // refuse it as too large.
             writeBytes(folder / m.levels[1].picture, test_support::jpegClaiming(8192, 8192));
         },
         {"level 1", "base.png", "8192x8192", "too large"}},
        {"patch of 64 megapixels",
         [](PackManifest& m, const fs::path& folder) {
             writeBytes(folder / m.levels[0].differences[1].patch,
                        test_support::jpegClaiming(8192, 8192));
         },
         {"level 0", "difference 1", "patch-1.png", "8192x8192", "too large"}},
        {"folder named as the base picture",
         [](PackManifest& m, const fs::path& folder) {
             // Replaces the base picture file with a folder of the same name.
             fs::remove(folder / m.levels[0].picture);
             fs::create_directory(folder / m.levels[0].picture);
         },
         {"level 0", "base.jpg", "is a folder"}},
        {"2 GB sparse patch",
         [](PackManifest& m, const fs::path& folder) {
             // Grows the patch to 2ull << 30 = 2147483648 bytes, and the builder must refuse it
             // for its size.
             fs::resize_file(folder / m.levels[2].differences[0].patch, 2ull << 30);
         },
         {"level 2", "difference 0", "patch-0.png", "2147483648 bytes", "too large"}},
        {"patch that is a dangling symbolic link",
         [](PackManifest& m, const fs::path& folder) {
             const fs::path patch = folder / m.levels[1].differences[2].patch;
             fs::remove(patch);
             // The link points at a file that does not exist, so the patch must read as missing.
             fs::create_symlink(folder / "nowhere.png", patch);
         },
         {"level 1", "difference 2", "patch-2.png", "missing"}},
    };
    for (const auto& bad : cases) {
        SCOPED_TRACE(bad.what);
        // Each case gets its own folder and a fresh manifest, so damage never carries over between
        // cases.
        test_support::TemporaryFolder folder;
        PackManifest manifest = test_support::testPackManifest();
        test_support::writeTestPackSources(folder.path(), manifest);
        bad.damage(manifest, folder.path());
        try {
            // The result is discarded because only whether it throws matters.
            static_cast<void>(pack_tool::buildPack(manifest, folder.path()));
            ADD_FAILURE() << "built anyway";
        } catch (const std::runtime_error& error) {
            // Every listed fragment must appear in the one message.
            for (const auto& part : bad.messageHolds) {
                EXPECT_NE(std::string(error.what()).find(part), std::string::npos)
                    << "\"" << part << "\" not in: " << error.what();
            }
        }
    }
}

TEST(PackBuilderTest, ManifestsOfTheWrongShapeNameTheField) {
    // Each case is a manifest text and a fragment its error must contain. The cases cover broken
    // JSON, a non-object, a number too large to read, a missing or negative field, a missing
    // nested field, and fields of the wrong type.
    const struct {
        const char* json;
        const char* messageHolds;
    } cases[] = {
        {"{", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"name": "x", "pictureWidth": 1e99999})", "a number too large to read"},
        {R"({"pictureWidth": 240, "pictureHeight": 155, "levels": []})", "missing \"name\""},
        {R"({"name": "x", "pictureWidth": -1, "pictureHeight": 155, "levels": []})",
         "\"pictureWidth\" must be a whole number"},
        {R"({"name": "x", "pictureWidth": 240, "pictureHeight": 155, "levels": [{"picture": "a.png"}]})",
         "level 0: missing \"differences\""},
        {R"({"name": "x", "pictureWidth": 240, "pictureHeight": 155,
             "levels": [{"picture": "a.png", "differences": [{"x": 1, "y": 2, "width": 3, "height": 4}]}]})",
         "level 0, difference 0: missing \"patch\""},
        {R"({"name": "x", "pictureWidth": 240, "pictureHeight": 155,
             "levels": [{"picture": "a.png", "credit": "me", "differences": []}]})",
         "\"credit\" must be an object"},
        {R"({"name": "x", "pictureWidth": 240, "pictureHeight": 155,
             "levels": [{"picture": "a.png", "differences": [
                 {"x": 1, "y": 2, "width": 3, "height": 4, "patch": "p.png", "kind": 7}]}]})",
         "level 0, difference 0: \"kind\" must be a string"},
    };
    // One folder is reused, and each case overwrites manifest.json.
    test_support::TemporaryFolder folder;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        writeText(folder.path() / "manifest.json", c.json);
        try {
            static_cast<void>(pack_tool::readPackManifest(folder.path() / "manifest.json"));
            ADD_FAILURE() << "read anyway";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(c.messageHolds), std::string::npos)
                << error.what();
            // Every error must also name the manifest file.
            EXPECT_NE(std::string(error.what()).find("manifest.json"), std::string::npos);
        }
    }
}

TEST(PackBuilderTest, AFailedBuildLeavesTheOldPackInPlace) {
    test_support::TemporaryFolder folder;
    PackManifest manifest = test_support::testPackManifest();
    const fs::path manifestPath = test_support::writeTestPackSources(folder.path(), manifest);
    const fs::path pack = folder.path() / "kept.pac";
    // Plain text sits where the old pack would be, so it can be read back exactly.
    writeText(pack, "the old pack");
    // Damaging level 0's base picture makes the build fail.
    writeText(folder.path() / manifest.levels[0].picture, "damaged");
    // buildPackFile reads the manifest from disk and must throw without touching the existing
    // pack.
    EXPECT_THROW(pack_tool::buildPackFile(manifestPath, pack), std::runtime_error);
    std::ifstream in(pack);
    std::string text;
    // The first line must still be the old text, so the failed build neither truncated nor
    // replaced the file.
    std::getline(in, text);
    EXPECT_EQ(text, "the old pack");
}

}  // namespace
