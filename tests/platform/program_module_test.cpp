/*
 * Checks that the images built into the executable match the bitmap files of the source tree one
 * for one. Every listed id must have its .bmp file, and must load from programModule at the listed
 * size and depth with the same pixels the file decodes to. No unlisted .bmp file may sit in the
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/resources/module.h"

namespace platform {
namespace {

// One expected image: its resource id and the width, height and bits per pixel it must load with.
struct ExpectedBitmap {
    std::uint16_t id;
    int width;
    int height;
    int depth;
};

// The bitmaps the screens draw, at the sizes and depths they are drawn with.
constexpr ExpectedBitmap kProgramBitmaps[] = {
    {101, 18, 18, 32}, {102, 16, 10, 16}, {104, 7, 10, 16},    {105, 2, 10, 16},  {106, 40, 10, 16},
    {107, 40, 10, 16}, {109, 13, 16, 32}, {110, 16, 13, 32},   {111, 13, 14, 32}, {112, 10, 11, 32},
    {113, 12, 11, 32}, {114, 10, 13, 32}, {115, 231, 117, 32}, {116, 8, 10, 8},   {117, 8, 10, 8},
    {118, 40, 10, 8},  {119, 40, 10, 8},  {120, 160, 44, 8},   {121, 72, 10, 8},  {122, 72, 10, 8},
    {123, 24, 24, 16},
};

// Reads the whole file as bytes; a file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> readFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The source tree holds exactly these bitmap files, the executable carries each of them, and
// each decodes to the same picture from the executable as from its file.
TEST(ProgramModule, CarriesEveryBitmapOfTheSourceTree) {
    // TANDREL_SOURCE_DIR comes from the build, so the test reads the tree the executable was built
    // from.
    const std::filesystem::path folder =
        std::filesystem::path(TANDREL_SOURCE_DIR) / "resources/art/bitmaps";
    std::set<std::string> filesExpected;
    for (const ExpectedBitmap& entry : kProgramBitmaps) {
        SCOPED_TRACE(entry.id);
        const auto file = folder / (std::to_string(entry.id) + ".bmp");
        filesExpected.insert(file.filename().string());
        // ASSERT leaves the whole test at the first missing file, so later entries go unchecked
        // until it is there.
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        const auto carried = loadImageResource(programModule(), entry.id);
        ASSERT_NE(carried, nullptr);
        EXPECT_EQ(carried->width(), entry.width);
        EXPECT_EQ(carried->height(), entry.height);
        EXPECT_EQ(carried->bitsPerPixel(), entry.depth);
        // The file is decoded on its own, so a resource carried wrongly in the executable shows up
        // as a pixel mismatch.
        const auto fromFile = decodeImage(readFile(file));
        ASSERT_NE(fromFile, nullptr);
        EXPECT_TRUE(std::equal(carried->pixels().begin(), carried->pixels().end(),
                               fromFile->pixels().begin(), fromFile->pixels().end()));
    }
    std::set<std::string> filesFound;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().extension() == ".bmp") {
            filesFound.insert(file.path().filename().string());
        }
    }
    // Compares sets, so an extra .bmp file fails the test just as a missing one would; files with
    // other extensions are ignored.
    EXPECT_EQ(filesFound, filesExpected);
    // Id 103 is left out of the table, and no image may answer to it.
    EXPECT_FALSE(programModule().findImage(103));
}

}  // namespace
}  // namespace platform
