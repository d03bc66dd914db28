/*
 * Builds pack resource lists in memory, byte by byte, so tests can make packs the pack tool would
 * refuse. `craftedPack` lays out a whole valid pack: a header, then for each level a record, a
 * base picture and five patches. Every 16-bit field is written little-endian by `put16`. A test
 * then damages single entries with `replaceResource` and writes the result to disk with
 * `writeLibrary`.
 */
#include "tests/support/crafted_pack.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/raster/bitmap.h"

namespace test_support {

namespace {

// Only the low 16 bits are kept, low byte first: 300 becomes 0x2C, 0x01.
void put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// Two types match only when both their number and their name are equal.
bool sameType(const platform::ResourceType& a, const platform::ResourceType& b) {
    return a.number == b.number && a.name == b.name;
}

// Only the numeric id of the name is set.
platform::ResourceToWrite resource(const platform::ResourceType& type, std::uint16_t id,
                                   std::vector<std::uint8_t> data) {
    platform::ResourceToWrite entry;
    entry.type = type;
    entry.name.number = id;
    entry.data = std::move(data);
    return entry;
}

}  // namespace

// Six bytes: level count, picture width and picture height, each as a 16-bit field.
std::vector<std::uint8_t> headerBytes(int levelCount, int pictureWidth, int pictureHeight) {
    std::vector<std::uint8_t> out;
    put16(out, levelCount);
    put16(out, pictureWidth);
    put16(out, pictureHeight);
    return out;
}

// The result is 2 + 8 × count bytes. Rectangles are 30 apart and 20 wide, so they never touch.
// With count 5 and x0 5, the last one spans x 125 to 145, inside the default 240-wide picture.
std::vector<std::uint8_t> recordBytes(int count, int x0) {
    std::vector<std::uint8_t> out;
    put16(out, count);
    for (int i = 0; i < count; ++i) {
        put16(out, x0 + 30 * i);
        put16(out, 10);
        put16(out, 20);
        put16(out, 12);
    }
    return out;
}

// A gradient rather than a flat fill. The lowest byte follows x and the next byte follows y, with
// the top byte making every pixel fully opaque.
std::vector<std::uint8_t> pngBytes(int width, int height) {
    auto bitmap = platform::Bitmap::create(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->row(y)[x] = 0xFF000000u | static_cast<platform::Pixel>((x * 3) & 0xFF) |
                                static_cast<platform::Pixel>(((y * 5) & 0xFF) << 8);
        }
    }
    return platform::encodePng(*bitmap);
}

// The image data stays a real 16×16 picture; only the sizes in the header are rewritten. If no
// 0xFF 0xC0 marker is found, the bytes come back unchanged.
std::vector<std::uint8_t> jpegClaiming(int width, int height) {
    auto bitmap = platform::Bitmap::create(16, 16, 24);
    std::vector<std::uint8_t> out = platform::encodeJpeg(*bitmap, 90);
    // The baseline frame header: marker, length, precision, height, width.
    for (std::size_t at = 2; at + 9 < out.size(); ++at) {
        // Counting from the marker, bytes +2 and +3 are the length and +4 is the precision. Height
        // sits at +5 and +6 and width at +7 and +8, both big-endian. The loop bound keeps +8
        // inside the buffer.
        if (out[at] == 0xFF && out[at + 1] == 0xC0) {
            out[at + 5] = static_cast<std::uint8_t>(height >> 8);
            out[at + 6] = static_cast<std::uint8_t>(height & 0xFF);
            out[at + 7] = static_cast<std::uint8_t>(width >> 8);
            out[at + 8] = static_cast<std::uint8_t>(width & 0xFF);
            break;
        }
    }
    return out;
}

// With levelCount 2 this makes 1 + 2 × 7 = 15 resources, in the order header, then per level
// record, picture, patches.
Resources craftedPack(int levelCount, int pictureWidth, int pictureHeight) {
    const auto rcData = platform::ResourceType::of(platform::resource_type::kRcData);
    Resources resources;
    resources.push_back(resource(game::packRecordType(), game::kPackHeaderId,
                                 headerBytes(levelCount, pictureWidth, pictureHeight)));
    const auto picture = pngBytes(pictureWidth, pictureHeight);
    const auto patch = pngBytes(20, 12);
    for (int k = 0; k < levelCount; ++k) {
        resources.push_back(
            resource(game::packRecordType(), game::levelRecordId(k), recordBytes(5, 5 + k)));
        // Every level gets the same picture bytes, and every patch the same 20×12 PNG.
        resources.push_back(resource(rcData, game::basePictureId(k), picture));
        for (int u = 0; u < 5; ++u) {
            resources.push_back(resource(rcData, game::patchId(k, u), patch));
        }
    }
    return resources;
}

// Erases every entry with that type and id, duplicates included. The new entry goes to the end of
// the list, not to the old position.
void replaceResource(Resources& resources, const platform::ResourceType& type, std::uint16_t id,
                     std::vector<std::uint8_t> data) {
    std::erase_if(resources, [&](const platform::ResourceToWrite& entry) {
        return sameType(entry.type, type) && entry.name.number == id;
    });
    if (!data.empty()) {
        resources.push_back(resource(type, id, std::move(data)));
    }
}

// Throws when the library cannot be built. Missing parent folders are created before writing.
void writeLibrary(const std::filesystem::path& path, const Resources& resources) {
    const auto library = platform::writeResourceLibrary(resources);
    if (!library) {
        throw std::runtime_error("cannot make a library for " + path.string());
    }
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(library->data()),
              static_cast<std::streamsize>(library->size()));
}

}  // namespace test_support
