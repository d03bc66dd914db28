/*
 * Drives the built tandrel-pack program as a child process through its build, inspect, check,
 * extract and preview commands, checking both the text it prints and the files it writes.
 * runPackTool runs one command with stdout and stderr merged into one string and returns that text
 * with the exit status, and each test searches that text for expected lines. The round-trip test
 * builds a pack, extracts it, rebuilds from the extracted manifest, compares every resource
 * through expectSamePack, and then checks how each kind of image was stored. The other tests plant
 * a seam in one patch, draw preview sheets, and pass bad arguments.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <opencv2/imgcodecs.hpp>
#include <sstream>
#include <string>

#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/resources/module.h"
#include "tests/support/test_pack.h"
#include "tools/pack/pack_resources.h"

namespace {

namespace fs = std::filesystem;

// Outcome of one tool run; exitCode stays -1 when the pipe cannot be opened or the child does not
// exit normally.
struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Runs the built tandrel-pack with the arguments (each quoted for the shell).
RunResult runPackTool(const std::vector<std::string>& arguments) {
    // The program path is joined from the TANDREL_PROGRAM_DIR macro by string-literal
    // concatenation, and the single quotes keep a space in the path from splitting it.
    std::string command = "'" TANDREL_PROGRAM_DIR "/tandrel-pack'";
    for (const auto& argument : arguments) {
        // Single quotes stop the shell from splitting or expanding each argument, such as a
        // temporary path.
        command += " '" + argument + "'";
    }
    // Redirecting stderr into the pipe lets tests find the usage and error messages in output.
    command += " 2>&1";
    RunResult result;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        // Leaves exitCode at -1 with empty output, which matches none of the expected exit codes
        // 0, 1 or 2.
        return result;
    }
    char buffer[4096];
    // Reads in 4096-byte chunks until fread returns 0 at end of stream; the count read is both the
    // loop condition and the length appended.
    while (const std::size_t read = std::fread(buffer, 1, sizeof buffer, pipe)) {
        result.output.append(buffer, read);
    }
    const int status = ::pclose(pipe);
    // pclose returns a wait status; only a normal exit yields a WEXITSTATUS code, and a
    // signal-killed child reports -1.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Reads the whole file through rdbuf into a string, then copies its characters into bytes for
// comparison with stored resources.
std::vector<std::uint8_t> fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    const std::string text = data.str();
    return {text.begin(), text.end()};
}

// Turns a lookup result into a vector so EXPECT_EQ can compare and print it; an absent resource
// becomes an empty vector.
std::vector<std::uint8_t> bytesOf(std::optional<std::span<const std::uint8_t>> data) {
    return data ? std::vector<std::uint8_t>(data->begin(), data->end())
                : std::vector<std::uint8_t>{};
}

// Every resource the game or the tool reads, compared byte for byte.
void expectSamePack(const platform::Module& a, const platform::Module& b, int levelCount,
                    const std::vector<int>& differenceCounts) {
    // Both packs are read with the tool's own record type, so a difference shows up in the data
    // rather than in the lookup.
    const auto& records = pack_tool::recordType();
    EXPECT_EQ(bytesOf(a.find(records, game::kPackHeaderId)),
              bytesOf(b.find(records, game::kPackHeaderId)));
    // For each level it compares the level record, the credit stored under the same id, the base
    // picture and every patch.
    for (int k = 0; k < levelCount; ++k) {
        // Tags each failure with the level index k.
        SCOPED_TRACE(k);
        EXPECT_EQ(bytesOf(a.find(records, game::levelRecordId(k))),
                  bytesOf(b.find(records, game::levelRecordId(k))));
        EXPECT_EQ(bytesOf(a.find(pack_tool::creditType(), game::levelRecordId(k))),
                  bytesOf(b.find(pack_tool::creditType(), game::levelRecordId(k))));
        EXPECT_EQ(bytesOf(a.findImage(game::basePictureId(k))),
                  bytesOf(b.findImage(game::basePictureId(k))));
        // differenceCounts is indexed by level and must have at least levelCount entries; with {5,
        // 6, 7}, level 2 compares patches 0 to 6.
        for (int u = 0; u < differenceCounts[static_cast<std::size_t>(k)]; ++u) {
            EXPECT_EQ(bytesOf(a.findImage(game::patchId(k, u))),
                      bytesOf(b.findImage(game::patchId(k, u))));
        }
    }
}

TEST(PackToolTest, BuildInspectAndExtractRoundTripTheTestPack) {
    test_support::TemporaryFolder folder;
    // The manifest is kept in memory so later checks can find each source file and the credit text
    // it named.
    const auto manifest = test_support::testPackManifest();
    const fs::path manifestPath =
        test_support::writeTestPackSources(folder.path() / "sources", manifest);
    const fs::path first = folder.path() / "first.pac";
    const fs::path second = folder.path() / "second.pac";

    const RunResult build = runPackTool({"build", manifestPath.string(), "-o", first.string()});
    // ASSERT ends the test here, since every later command needs first.pac.
    ASSERT_EQ(build.exitCode, 0) << build.output;

    const RunResult inspect = runPackTool({"inspect", first.string()});
    EXPECT_EQ(inspect.exitCode, 0) << inspect.output;
    // These lines tie inspect's report to the test pack: three levels of 240x155 pictures, level 2
    // with seven differences, a JPEG picture and a credit, and difference 1's rectangle and patch
    // sizes.
    EXPECT_NE(inspect.output.find("header: 3 levels, pictures 240x155"), std::string::npos)
        << inspect.output;
    EXPECT_NE(inspect.output.find("level 2: 7 differences, picture 240x155 jpeg, credit"),
              std::string::npos)
        << inspect.output;
    EXPECT_NE(inspect.output.find("difference 1: at 40,18 24x16, patch 27x19 png"),
              std::string::npos)
        << inspect.output;
    EXPECT_NE(inspect.output.find("no problems"), std::string::npos) << inspect.output;
    EXPECT_NE(inspect.output.find("usable: 3 of 3 levels playable"), std::string::npos)
        << inspect.output;
    // check exits 0 only when every level passes; the seam test below expects 1 when one level
    // fails.
    const RunResult check = runPackTool({"check", first.string()});
    EXPECT_EQ(check.exitCode, 0) << check.output;
    EXPECT_NE(check.output.find("3 of 3 levels pass the quality check"), std::string::npos)
        << check.output;

    // extract writes manifest.json and the images into out; rebuilding from them must give the
    // same resources as the first build.
    const RunResult extract =
        runPackTool({"extract", first.string(), (folder.path() / "out").string()});
    ASSERT_EQ(extract.exitCode, 0) << extract.output;
    const RunResult rebuild = runPackTool(
        {"build", (folder.path() / "out" / "manifest.json").string(), "-o", second.string()});
    ASSERT_EQ(rebuild.exitCode, 0) << rebuild.output;

    const auto a = platform::openModule(first);
    const auto b = platform::openModule(second);
    ASSERT_TRUE(a && b);
    // {5, 6, 7} are the difference counts of levels 0 to 2 and agree with the "level 2: 7
    // differences" line above.
    expectSamePack(*a, *b, 3, {5, 6, 7});

    // The JPEG base picture keeps its pixels and gains restart markers, the
    // PNG one becomes a JPEG of the same size, and the patches stay the PNG
    // files they were.
    const fs::path sources = folder.path() / "sources";
    const auto keptJpeg = bytesOf(a->findImage(game::basePictureId(0)));
    const auto sourceJpeg = fileBytes(sources / manifest.levels[0].picture);
    // The stored JPEG must differ from its source file, yet it must decode to the same pixels
    // below.
    EXPECT_NE(keptJpeg, sourceJpeg);
    // Looks for the two-byte JPEG marker that defines a restart interval.
    EXPECT_FALSE(std::ranges::search(keptJpeg, std::array<std::uint8_t, 2>{0xFF, 0xDD}).empty())
        << "no restart interval";
    const auto kept = platform::decodeImage(keptJpeg);
    const auto source = platform::decodeImage(sourceJpeg);
    ASSERT_TRUE(kept && source);
    ASSERT_EQ(kept->width(), source->width());
    ASSERT_EQ(kept->height(), source->height());
    for (int y = 0; y < source->height(); ++y) {
        for (int x = 0; x < source->width(); ++x) {
            // ASSERT stops at the first mismatched pixel and prints its x, y, instead of reporting
            // every pixel.
            ASSERT_EQ(kept->pixel(x, y), source->pixel(x, y)) << x << ", " << y;
        }
    }
    const auto stored = bytesOf(a->findImage(game::basePictureId(1)));
    // Guarantees the bytes read below exist.
    ASSERT_GE(stored.size(), 3u);
    // FF D8 begins every JPEG, so level 1's PNG picture must have been re-encoded.
    EXPECT_EQ(stored[0], 0xFF);
    EXPECT_EQ(stored[1], 0xD8);
    const auto decoded = platform::decodeImage(stored);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width(), 240);
    // The last patch of level 2, index 6 of 7, must be the source PNG byte for byte.
    EXPECT_EQ(bytesOf(a->findImage(game::patchId(2, 6))),
              fileBytes(sources / manifest.levels[2].differences[6].patch));
    // The credit is stored as the raw bytes of the manifest's text; this dereference needs level 1
    // to have a credit.
    EXPECT_EQ(bytesOf(a->find(pack_tool::creditType(), game::levelRecordId(1))),
              std::vector<std::uint8_t>(manifest.levels[1].credit->begin(),
                                        manifest.levels[1].credit->end()));
}

TEST(PackToolTest, CheckFailsABuiltPackWithASeamAndNamesTheLevel) {
    test_support::TemporaryFolder folder;
    const auto manifest = test_support::testPackManifest();
    const fs::path manifestPath =
        test_support::writeTestPackSources(folder.path() / "sources", manifest);
    // Brightened as a whole, the patch's border no longer matches the base.
    const fs::path patchPath = folder.path() / "sources" / manifest.levels[1].differences[2].patch;
    cv::Mat patch = cv::imread(patchPath.string(), cv::IMREAD_COLOR);
    ASSERT_FALSE(patch.empty());
    // Adds 30 to each channel with saturation, so the patch's border no longer equals the base
    // around it.
    patch += cv::Scalar(30, 30, 30);
    ASSERT_TRUE(cv::imwrite(patchPath.string(), patch));
    const fs::path pack = folder.path() / "seam.pac";
    // The build still exits 0 with the brightened patch, so only check reports the seam.
    ASSERT_EQ(runPackTool({"build", manifestPath.string(), "-o", pack.string()}).exitCode, 0);

    // Every level can still be played: only the quality check fails it.
    const RunResult inspect = runPackTool({"inspect", pack.string()});
    EXPECT_EQ(inspect.exitCode, 0) << inspect.output;
    EXPECT_NE(inspect.output.find("usable: 3 of 3 levels playable"), std::string::npos)
        << inspect.output;

    const RunResult check = runPackTool({"check", pack.string()});
    // One failing level makes check exit 1, unlike the usage exit code 2.
    EXPECT_EQ(check.exitCode, 1) << check.output;
    EXPECT_NE(check.output.find("level 0: 5 differences, 5 pass, passed"), std::string::npos)
        << check.output;
    // The expected text spans two lines: the level summary with 5 of 6 passing, then the indented
    // problem for difference 2, the patch that was brightened.
    EXPECT_NE(check.output.find("level 1: 6 differences, 5 pass, FAILED\n"
                                "  difference 2: the rectangle's border differs from the base"),
              std::string::npos)
        << check.output;
    EXPECT_NE(check.output.find("2 of 3 levels pass the quality check"), std::string::npos)
        << check.output;
}

TEST(PackToolTest, PreviewDrawsEachLevelAsAPlayerSeesItInEveryVision) {
    test_support::TemporaryFolder folder;
    const fs::path pack =
        test_support::buildTestPack(folder.path() / "sources", folder.path(), "preview");
    const fs::path sheet = folder.path() / "sheet.png";
    // The -o name serves as a stem: the tool writes sheet-level-N.png, sheet-level-N-hd.png and
    // close-up files beside it.
    const RunResult preview = runPackTool({"preview", pack.string(), "-o", sheet.string()});
    ASSERT_EQ(preview.exitCode, 0) << preview.output;
    for (const int level : {0, 1, 2}) {
        const std::string name = "sheet-level-" + std::to_string(level);
        const cv::Mat play = cv::imread((folder.path() / (name + ".png")).string());
        ASSERT_FALSE(play.empty()) << name;
        // The 240x155 pictures shown 480 wide, as in the default window, two
        // side by side, in three rows: typical vision and the two simulations.
        EXPECT_GE(play.cols, 2 * 480);
        EXPECT_GE(play.rows, 3 * 310);
        // Every difference outlined and numbered on the first copy.
        cv::Mat marks;
        // With equal bounds, inRange selects only pixels of exactly BGR (0, 230, 255), the outline
        // colour.
        cv::inRange(play, cv::Scalar(0, 230, 255), cv::Scalar(0, 230, 255), marks);
        // 5 + level is the level's difference count and 2 * (48 + 32) = 160 is the perimeter of a
        // 48 by 32 box, so level 0 needs more than 800 marked pixels.
        EXPECT_GT(cv::countNonZero(marks), (5 + level) * 2 * (48 + 32)) << name;
        // On a full-HD screen each copy is 828 wide.
        const cv::Mat fullHd = cv::imread((folder.path() / (name + "-hd.png")).string());
        // Two copies at 828 wide need at least 1656 columns.
        EXPECT_GE(fullHd.cols, 2 * 828) << name;
        EXPECT_FALSE(cv::imread((folder.path() / (name + "-close-ups-1.png")).string()).empty());
    }

    const fs::path chosen = folder.path() / "chosen.png";
    ASSERT_EQ(
        runPackTool({"preview", pack.string(), "-o", chosen.string(), "--levels", "1"}).exitCode,
        0);
    // --levels 1 draws only level 1, so no level-0 sheet may appear.
    EXPECT_FALSE(fs::exists(folder.path() / "chosen-level-0.png"));
    EXPECT_TRUE(fs::exists(folder.path() / "chosen-level-1.png"));

    // Passes a PNG the preview just wrote where a pack belongs.
    const RunResult notAPack = runPackTool(
        {"preview", (folder.path() / "sheet-level-0.png").string(), "-o", sheet.string()});
    EXPECT_NE(notAPack.exitCode, 0);
    EXPECT_NE(notAPack.output.find("not a resource library"), std::string::npos) << notAPack.output;
}

// Each argument list lacks something its command needs, so the tool must exit 2 and print that
// command's usage line.
TEST(PackToolTest, BadArgumentsShowTheUsage) {
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"build"}, {"build", "m.json"}, {"inspect"}, {"extract", "a.pac"}}) {
        const RunResult result = runPackTool(arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments[0];
        EXPECT_NE(result.output.find("usage: tandrel-pack " + arguments[0]), std::string::npos)
            << result.output;
    }
    // A missing pack is an error exit 1, not a usage exit 2, and the message names the path.
    const RunResult missing = runPackTool({"inspect", "/nonexistent/x.pac"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("/nonexistent/x.pac"), std::string::npos);
}

}  // namespace
