#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"

// The committed artwork read back through the game's own decoder: every bitmap
// must come out at the size and depth the screens rely on, opaque ones painted on
// the colour they are drawn over, transparent ones with their alpha intact.
namespace {

namespace fs = std::filesystem;

const fs::path kArt = fs::path(TANDREL_SOURCE_DIR) / "resources" / "art";

struct ArtEntry {
    int id = 0;
    std::string name;
    int width = 0;
    int height = 0;
    int depth = 0;
    std::uint32_t ground = 0;
};

std::vector<ArtEntry> readTable() {
    std::ifstream in(kArt / "bitmaps.txt");
    std::vector<ArtEntry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::istringstream fields(line);
        ArtEntry entry;
        std::string ground;
        fields >> entry.id >> entry.name >> entry.width >> entry.height >> entry.depth >> ground;
        entry.ground = static_cast<std::uint32_t>(std::strtoul(ground.c_str() + 1, nullptr, 16));
        entries.push_back(entry);
    }
    return entries;
}

std::unique_ptr<platform::Bitmap> decodeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return platform::decodeImage(bytes);
}

int channel(std::uint32_t pixel, int shift) {
    return static_cast<int>((pixel >> shift) & 0xFF);
}

// Close enough to count as the same colour: a 16-bit bitmap cannot hold every
// 8-bit value, so its lavender decodes one step away from the band's fill.
bool nearColour(platform::Pixel pixel, std::uint32_t rgb) {
    for (const int shift : {16, 8, 0}) {
        if (std::abs(channel(pixel, shift) - channel(rgb, shift)) > 2) {
            return false;
        }
    }
    return true;
}

TEST(ProgramArtwork, TableListsEveryBitmapTheGameLoads) {
    std::vector<int> ids;
    for (const ArtEntry& entry : readTable()) {
        ids.push_back(entry.id);
    }
    const std::vector<int> expected{101, 102, 104, 105, 106, 107, 109, 110, 111, 112, 113,
                                    114, 115, 116, 117, 118, 119, 120, 121, 122, 123};
    EXPECT_EQ(ids, expected);
}

TEST(ProgramArtwork, DecodesAtItsSizeAndDepth) {
    for (const ArtEntry& entry : readTable()) {
        SCOPED_TRACE(entry.id);
        const auto bitmap = decodeFile(kArt / "bitmaps" / (std::to_string(entry.id) + ".bmp"));
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->width(), entry.width);
        EXPECT_EQ(bitmap->height(), entry.height);
        EXPECT_EQ(bitmap->bitsPerPixel(), entry.depth);
    }
}

TEST(ProgramArtwork, OpaqueBitmapsArePaintedOnTheirGround) {
    for (const ArtEntry& entry : readTable()) {
        if (entry.depth == 32) {
            continue;
        }
        SCOPED_TRACE(entry.id);
        const auto bitmap = decodeFile(kArt / "bitmaps" / (std::to_string(entry.id) + ".bmp"));
        ASSERT_NE(bitmap, nullptr);
        // The hint-count strip is a run of key faces with no ground showing.
        if (entry.id == 121 || entry.id == 122) {
            continue;
        }
        // The top left pixel is ground in every one of them: the keys and bars are
        // rounded there, the circles and the star sit inside their box.
        EXPECT_TRUE(nearColour(bitmap->pixel(0, 0), entry.ground))
            << std::hex << bitmap->pixel(0, 0) << " on " << entry.ground;
    }
}

// Each one has a solid part and a part the picture below shows through; a file
// written without its alpha channel would decode as fully opaque.
TEST(ProgramArtwork, TransparentBitmapsKeepTheirAlpha) {
    for (const ArtEntry& entry : readTable()) {
        if (entry.depth != 32) {
            continue;
        }
        SCOPED_TRACE(entry.id);
        const auto bitmap = decodeFile(kArt / "bitmaps" / (std::to_string(entry.id) + ".bmp"));
        ASSERT_NE(bitmap, nullptr);
        int seeThrough = 0;
        int solid = 0;
        for (const platform::Pixel pixel : bitmap->pixels()) {
            seeThrough += channel(pixel, 24) < 255;
            solid += channel(pixel, 24) == 255;
        }
        EXPECT_GT(seeThrough, 0);
        EXPECT_GT(solid, 0);
    }
}

}  // namespace
