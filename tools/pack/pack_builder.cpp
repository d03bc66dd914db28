/*
 * Turns a pack manifest into one resource library: `buildPackFile` reads the manifest, and
 * `buildPack` checks every level, collects the resources, and writes the library in memory. The
 * resources are a header, then for each level a record of its differences, its base picture as
 * JPEG, one patch per difference, and an optional credit. Picture and patch paths are taken
 * relative to the manifest's folder. Every failure throws `std::runtime_error`, with a prefix such
 * as "level 2, difference 3" that says where the problem lies. The file is only written once the
 * whole pack has been built.
 */
#include "tools/pack/pack_builder.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "game/pack_records.h"
#include "platform/image/image_codec.h"
#include "platform/resources/resource_library_writer.h"
#include "platform/settings/atomic_file.h"
#include "tools/pack/pack_resources.h"

namespace pack_tool {

namespace {

// Level indices above this would need resource ids beyond 16 bits.
constexpr int kMostLevels = 655;

// Writes the value low byte first and keeps only its low 16 bits; for example, 1024 becomes 0x00
// 0x04.
void put16(std::vector<std::uint8_t>& out, int value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

// A picture file larger than this could not hold a picture the game reads
// (4096 x 4096 stored uncompressed at 32 bits is 64 MB).
constexpr std::uintmax_t kLargestPictureFile = 256u << 20;

// Reads the whole file into memory. A folder is refused outright. When `file_size` fails, `error`
// is set and the size check is skipped, so opening the stream decides instead. `where` begins
// every message.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path, const std::string& where) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw std::runtime_error(where + ": " + path.string() + " is a folder, not a file");
    }
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kLargestPictureFile) {
        throw std::runtime_error(where + ": " + path.string() + " is " + std::to_string(size) +
                                 " bytes, too large for a picture");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error(where + ": missing or unreadable file " + path.string());
    }
    std::ostringstream data;
    data << in.rdbuf();
    const std::string bytes = data.str();
    return {bytes.begin(), bytes.end()};
}

// Checks for the JPEG start-of-image marker (FF D8) followed by the FF of the next marker; data of
// three bytes or fewer never counts.
bool isJpeg(const std::vector<std::uint8_t>& data) {
    return data.size() > 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Refuses a picture the game would not decode because of its size, saying
// so, before decodeImage refuses it for a reason it cannot tell apart.
void checkPictureSize(std::span<const std::uint8_t> data, const std::string& at) {
    // When the size cannot be read from the header, nothing is refused here and `decodeImage`
    // decides. The product is taken in 64 bits, so width times height cannot overflow.
    const auto size = platform::readImageSize(data);
    if (size &&
        static_cast<std::int64_t>(size->width) * size->height > platform::kMaximumPicturePixels) {
        throw std::runtime_error(
            at + ": is " + std::to_string(size->width) + "x" + std::to_string(size->height) +
            ", too large: a picture may have at most " +
            std::to_string(platform::kMaximumPicturePixels) + " pixels (4096x4096)");
    }
}

// Treats rectangles as half-open, so rectangles that only touch do not overlap: with a at x 0 and
// width 10, and b at x 10, the test `10 < 10` fails.
bool overlap(const ManifestDifference& a, const ManifestDifference& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void addResource(std::vector<platform::ResourceToWrite>& resources,
                 const platform::ResourceType& type, std::uint16_t id,
                 std::vector<std::uint8_t> data) {
    platform::ResourceToWrite resource;
    resource.type = type;
    resource.name.number = id;
    resource.data = std::move(data);
    resources.push_back(std::move(resource));
}

// Requires the count to be within the game's bounds, each rectangle to be non-empty and inside the
// picture, and no two rectangles to overlap. Each difference is compared only with those before
// it, so an overlap is reported at the later index and names the earlier one.
void checkDifferences(const PackManifest& manifest, const ManifestLevel& level,
                      const std::string& where) {
    const int count = static_cast<int>(level.differences.size());
    if (count < game::kPlayedDifferences || count > game::kMaximumDifferences) {
        throw std::runtime_error(where + ": has " + std::to_string(count) +
                                 " differences; a level needs 5 to 20");
    }
    for (int u = 0; u < count; ++u) {
        const ManifestDifference& d = level.differences[static_cast<std::size_t>(u)];
        const std::string at = where + ", difference " + std::to_string(u);
        if (d.width == 0 || d.height == 0) {
            throw std::runtime_error(at + ": the rectangle is empty");
        }
        // This bounds check compares the manifest's own fields, so it holds even though the
        // picture itself is only read later.
        if (d.x + d.width > manifest.pictureWidth || d.y + d.height > manifest.pictureHeight) {
            throw std::runtime_error(at + ": the rectangle " + std::to_string(d.x) + "," +
                                     std::to_string(d.y) + " " + std::to_string(d.width) + "x" +
                                     std::to_string(d.height) + " lies outside the " +
                                     std::to_string(manifest.pictureWidth) + "x" +
                                     std::to_string(manifest.pictureHeight) + " picture");
        }
        for (int v = 0; v < u; ++v) {
            if (overlap(level.differences[static_cast<std::size_t>(v)], d)) {
                throw std::runtime_error(at + ": overlaps difference " + std::to_string(v));
            }
        }
    }
}

// The picture is decoded only to show that it is readable and that its size matches the manifest.
// What gets stored is either the original JPEG bytes or a fresh encoding at `kBasePictureQuality`,
// and in both cases restart markers are added. An empty result from `addRestartMarkers` counts as
// a failure.
std::vector<std::uint8_t> basePicture(const PackManifest& manifest, const ManifestLevel& level,
                                      const std::filesystem::path& folder,
                                      const std::string& where) {
    const std::filesystem::path path = folder / level.picture;
    const std::string at = where + ", picture " + path.string();
    std::vector<std::uint8_t> data = readBytes(path, where + ", picture");
    checkPictureSize(data, at);
    const auto picture = platform::decodeImage(data);
    if (!picture) {
        throw std::runtime_error(at + ": not a readable image");
    }
    if (picture->width() != manifest.pictureWidth || picture->height() != manifest.pictureHeight) {
        throw std::runtime_error(at + ": is " + std::to_string(picture->width()) + "x" +
                                 std::to_string(picture->height()) + ", the pack's pictures are " +
                                 std::to_string(manifest.pictureWidth) + "x" +
                                 std::to_string(manifest.pictureHeight));
    }
    // A JPEG keeps its coefficients: encoding it again would lose quality and
    // make the stored picture differ from the one the patches were cut from.
    // Either way the stored picture gets a restart marker at every row of
    // blocks, which changes no pixel and lets the menu decode a band of it
    // without reading the data above.
    std::vector<std::uint8_t> encoded =
        isJpeg(data) ? std::move(data) : platform::encodeJpeg(*picture, kBasePictureQuality);
    std::vector<std::uint8_t> marked = platform::addRestartMarkers(encoded);
    if (marked.empty()) {
        throw std::runtime_error(at + ": could not be encoded as JPEG");
    }
    return marked;
}

// The patch is stored in its original bytes, in any format `decodeImage` reads, and may be larger
// than its rectangle but never smaller.
std::vector<std::uint8_t> patchImage(const ManifestDifference& d,
                                     const std::filesystem::path& folder,
                                     const std::string& where) {
    const std::filesystem::path path = folder / d.patch;
    const std::string at = where + ", patch " + path.string();
    std::vector<std::uint8_t> data = readBytes(path, where + ", patch");
    checkPictureSize(data, at);
    const auto patch = platform::decodeImage(data);
    if (!patch) {
        throw std::runtime_error(at + ": not a readable image");
    }
    if (patch->width() < d.width || patch->height() < d.height) {
        throw std::runtime_error(at + ": is " + std::to_string(patch->width()) + "x" +
                                 std::to_string(patch->height()) + ", smaller than its rectangle " +
                                 std::to_string(d.width) + "x" + std::to_string(d.height));
    }
    return data;
}

}  // namespace

// The level count must be between 1 and `kMostLevels` so that every resource id fits in 16 bits.
// Resources are added in a fixed order: the header first, then for each level its record, base
// picture, patches, and credit. The whole library is held in memory before anything is returned.
std::vector<std::uint8_t> buildPack(const PackManifest& manifest,
                                    const std::filesystem::path& folder) {
    const int levelCount = static_cast<int>(manifest.levels.size());
    if (levelCount == 0 || levelCount > kMostLevels) {
        throw std::runtime_error("the pack has " + std::to_string(levelCount) +
                                 " levels; it needs 1 to " + std::to_string(kMostLevels));
    }
    if (manifest.pictureWidth == 0 || manifest.pictureHeight == 0) {
        throw std::runtime_error("the picture size " + std::to_string(manifest.pictureWidth) + "x" +
                                 std::to_string(manifest.pictureHeight) + " is empty");
    }
    std::vector<platform::ResourceToWrite> resources;
    std::vector<std::uint8_t> header;
    // The header is three 16-bit values; for example, 3 levels of 1024x768 give the bytes 03 00 00
    // 04 00 03.
    put16(header, levelCount);
    put16(header, manifest.pictureWidth);
    put16(header, manifest.pictureHeight);
    addResource(resources, recordType(), game::kPackHeaderId, std::move(header));

    for (int k = 0; k < levelCount; ++k) {
        const ManifestLevel& level = manifest.levels[static_cast<std::size_t>(k)];
        const std::string where = "level " + std::to_string(k);
        // Checking comes before the record is built, so a record only ever holds rectangles that
        // fit the picture and do not overlap one another. Any later throw abandons the whole pack.
        checkDifferences(manifest, level, where);
        std::vector<std::uint8_t> record;
        // The record is the difference count followed by x, y, width and height for each
        // difference: 2 plus 8 bytes per difference.
        put16(record, static_cast<int>(level.differences.size()));
        for (const auto& d : level.differences) {
            put16(record, d.x);
            put16(record, d.y);
            put16(record, d.width);
            put16(record, d.height);
        }
        addResource(resources, recordType(), game::levelRecordId(k), std::move(record));
        addResource(resources, platform::ResourceType::of(platform::resource_type::kRcData),
                    game::basePictureId(k), basePicture(manifest, level, folder, where));
        for (std::size_t u = 0; u < level.differences.size(); ++u) {
            addResource(resources, platform::ResourceType::of(platform::resource_type::kRcData),
                        game::patchId(k, static_cast<int>(u)),
                        patchImage(level.differences[u], folder,
                                   where + ", difference " + std::to_string(u)));
        }
        // The credit shares the level record's id but has its own resource type. Its characters
        // are copied as they are, with no terminator added.
        if (level.credit) {
            addResource(resources, creditType(), game::levelRecordId(k),
                        {level.credit->begin(), level.credit->end()});
        }
    }
    auto library = platform::writeResourceLibrary(resources);
    // An empty optional from the writer means the resources could not be laid out as one library.
    if (!library) {
        throw std::runtime_error("the pack is too large for a resource library");
    }
    return std::move(*library);
}

// The manifest's parent folder is where the level files are looked up. Because the pack is built
// in full before `replaceFileAtomically` runs, a failed build leaves any existing output file
// untouched.
void buildPackFile(const std::filesystem::path& manifestPath, const std::filesystem::path& output) {
    const PackManifest manifest = readPackManifest(manifestPath);
    const std::vector<std::uint8_t> pack = buildPack(manifest, manifestPath.parent_path());
    // The view borrows `pack`'s bytes without copying them, and `pack` lives until the function
    // returns.
    const std::string_view bytes(reinterpret_cast<const char*>(pack.data()), pack.size());
    if (!platform::replaceFileAtomically(output, bytes, 0644)) {
        throw std::runtime_error("cannot write " + output.string());
    }
}

}  // namespace pack_tool
