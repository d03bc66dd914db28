#include "tests/support/test_pack.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"
#include "tools/pack/pack_builder.h"

namespace test_support {

namespace {

namespace fs = std::filesystem;

constexpr int kDifferenceWidth = 24;
constexpr int kDifferenceHeight = 16;

// The base picture's colour at (x, y) of level `level`, with its diagonal
// band moved on by `bandShift`.
platform::Pixel bandColour(int level, int width, int x, int y, int bandShift) {
    const int band = ((x + y) / 8 + level * 3 + bandShift) % 6;
    return 0xFF000000u | static_cast<platform::Pixel>((band * 40) << 16) |
           static_cast<platform::Pixel>(((x * 255) / width) << 8) |
           static_cast<platform::Pixel>(40 * level);
}

// A diagonal-band picture that differs from level to level.
std::unique_ptr<platform::Bitmap> basePicture(int level, int width, int height) {
    auto bitmap = platform::Bitmap::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->row(y)[x] = bandColour(level, width, x, y, 0);
        }
    }
    return bitmap;
}

// A patch of one flat colour framed by a 2-pixel border of the base picture
// as the pack stores it, so that a test can tell where it was pasted and no
// rectangle edge shows. The colour is the base's own from half the picture
// across and half the bands on: far lighter or darker than the ground it
// covers, yet one the picture holds, as a natural edit's colours are.
std::unique_ptr<platform::Bitmap> patch(const platform::Bitmap& stored,
                                        const pack_tool::ManifestDifference& d, int level,
                                        int grow) {
    constexpr int kBorder = 2;
    auto bitmap = platform::Bitmap::create(d.width + grow, d.height + grow, 24);
    const platform::Pixel colour =
        bandColour(level, stored.width(), (d.x + d.width / 2 + stored.width() / 2) % stored.width(),
                   d.y + d.height / 2, 3);
    for (int y = 0; y < bitmap->height(); ++y) {
        for (int x = 0; x < bitmap->width(); ++x) {
            const bool inRectangle = x < d.width && y < d.height;
            const bool border =
                x < kBorder || y < kBorder || x >= d.width - kBorder || y >= d.height - kBorder;
            bitmap->row(y)[x] = inRectangle && border ? stored.row(d.y + y)[d.x + x] : colour;
        }
    }
    return bitmap;
}

// The base picture's bytes as the builder stores them: a JPEG is kept, any
// other picture becomes a JPEG of the builder's quality.
std::vector<std::uint8_t> storedBytes(const std::vector<std::uint8_t>& written) {
    if (written.size() > 2 && written[0] == 0xFF && written[1] == 0xD8) {
        return written;
    }
    return platform::encodeJpeg(*platform::decodeImage(written), pack_tool::kBasePictureQuality);
}

void writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out || bytes.empty()) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace

pack_tool::PackManifest testPackManifest(const TestPackOptions& options) {
    pack_tool::PackManifest manifest{"test", options.pictureWidth, options.pictureHeight, {}};
    for (std::size_t k = 0; k < options.differencesPerLevel.size(); ++k) {
        const std::string folder = "levels/" + std::to_string(k + 1) + "/";
        pack_tool::ManifestLevel level;
        level.picture = folder + (k == 0 ? "base.jpg" : "base.png");
        level.credit = R"({"title":"Bands )" + std::to_string(k) +
                       R"(","author":"Test suite","licence":"CC0","source":"generated"})";
        for (int u = 0; u < options.differencesPerLevel[k]; ++u) {
            // Two rows of rectangles, well apart, so none overlap.
            level.differences.push_back({8 + 32 * (u % 7),
                                         10 + 40 * (u / 7) + 8 * (u % 2),
                                         kDifferenceWidth,
                                         kDifferenceHeight,
                                         folder + "patch-" + std::to_string(u) + ".png",
                                         {}});
        }
        manifest.levels.push_back(std::move(level));
    }
    return manifest;
}

fs::path writeTestPackSources(const fs::path& folder, const pack_tool::PackManifest& manifest) {
    for (std::size_t k = 0; k < manifest.levels.size(); ++k) {
        const auto& level = manifest.levels[k];
        const auto picture =
            basePicture(static_cast<int>(k), manifest.pictureWidth, manifest.pictureHeight);
        const auto written = level.picture.ends_with(".jpg") ? platform::encodeJpeg(*picture, 90)
                                                             : platform::encodePng(*picture);
        writeFile(folder / level.picture, written);
        const auto stored = platform::decodeImage(storedBytes(written));
        if (!stored) {
            throw std::runtime_error("the test pack's base picture does not decode");
        }
        for (std::size_t u = 0; u < level.differences.size(); ++u) {
            const auto& d = level.differences[u];
            // Every other patch is larger than its rectangle, as patches may be.
            const int grow = u % 2 == 0 ? 0 : 3;
            writeFile(folder / d.patch,
                      platform::encodePng(*patch(*stored, d, static_cast<int>(k), grow)));
        }
    }
    const fs::path manifestPath = folder / "manifest.json";
    const std::string json = pack_tool::manifestJson(manifest);
    writeFile(manifestPath, {json.begin(), json.end()});
    return manifestPath;
}

fs::path buildTestPack(const fs::path& sourceFolder, const fs::path& packFolder,
                       const std::string& name, const TestPackOptions& options) {
    auto manifest = testPackManifest(options);
    manifest.name = name;
    const fs::path manifestPath = writeTestPackSources(sourceFolder, manifest);
    fs::create_directories(packFolder);
    const fs::path packPath = packFolder / (name + ".pac");
    pack_tool::buildPackFile(manifestPath, packPath);
    return packPath;
}

TemporaryFolder::TemporaryFolder() {
    static std::atomic<int> counter{0};
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "test";
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    path_ = fs::temp_directory_path() / ("tandrel-" + std::to_string(::getpid()) + "-" +
                                         std::to_string(counter++) + "-" + name);
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    fs::remove_all(path_, error);
}

}  // namespace test_support
