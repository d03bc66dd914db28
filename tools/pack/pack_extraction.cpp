/*
 * Turns a built pack back into an editable folder: it reads the header, then for each level checks
 * the record, writes the base picture and every patch as image files, and gathers the rectangles
 * and credit into a manifest that is written last. A level that fails a check is skipped with a
 * message rather than stopping the run, so one bad level does not lose the others. Images go out
 * through writeImage, which names each file after its detected format.
 */
#include "tools/pack/pack_extraction.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/pack_records.h"
#include "platform/image/image_codec.h"
#include "tools/pack/pack_inspection.h"
#include "tools/pack/pack_manifest.h"
#include "tools/pack/pack_resources.h"

namespace pack_tool {

namespace {

// Missing parent folders are created first, so the first image of a level also creates the target
// folder and levels/NN. Any existing file is replaced.
void writeBytes(const std::filesystem::path& path, std::span<const std::uint8_t> data) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

// Pads the number to at least two digits after the prefix: ("patch-", 3) gives "patch-03", and
// ("", 12) gives "12".
std::string numbered(const char* prefix, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%02d", prefix, number);
    return text;
}

// Writes an image under `stem` plus the extension of its format and returns
// the path relative to the manifest. A bare DIB is no file format, so it is
// written as PNG. Empty when the image is missing or cannot be converted.
std::string writeImage(const platform::Module& pack, std::uint16_t id,
                       const std::filesystem::path& folder, const std::string& stem) {
    const auto data = pack.findImage(id);
    if (!data) {
        return {};
    }
    std::string format = imageFormat(*data);
    std::vector<std::uint8_t> bytes(data->begin(), data->end());
    if (format == "dib") {
        const auto bitmap = platform::decodeImage(*data);
        bytes = bitmap ? platform::encodePng(*bitmap) : std::vector<std::uint8_t>{};
        if (bytes.empty()) {
            return {};
        }
        format = "png";
    }
    // JPEG data gets the usual .jpg extension, and other formats keep their own name, so a PNG
    // base picture becomes base.png.
    const std::string relative = stem + "." + (format == "jpeg" ? "jpg" : format);
    writeBytes(folder / relative, bytes);
    return relative;
}

}  // namespace

std::vector<std::string> extractPack(const platform::Module& pack, const std::string& name,
                                     const std::filesystem::path& folder) {
    const auto headerData = pack.find(recordType(), game::kPackHeaderId);
    const auto header = headerData ? game::parsePackHeader(*headerData) : std::nullopt;
    if (!header) {
        throw std::runtime_error("the pack has no usable header (BINARY 50)");
    }
    // The manifest starts with the header's picture size and no levels. A level is appended only
    // once all its images are on disk.
    PackManifest manifest{name, header->pictureWidth, header->pictureHeight, {}};
    std::vector<std::string> problems;
    for (int k = 0; k < header->levelCount; ++k) {
        const std::string where = "level " + std::to_string(k);
        const auto data = pack.find(recordType(), game::levelRecordId(k));
        const auto record = data ? game::StoredLevelRecord::read(*data) : std::nullopt;
        const int count = record ? record->statedCount() : 0;
        // A level is kept only when a record exists, its stated count lies within the played
        // minimum and the maximum, and the record really holds that many differences.
        if (!record || count < game::kPlayedDifferences || count > game::kMaximumDifferences ||
            record->readableCount() < count) {
            problems.push_back(where + ": no readable record of 5 to 20 differences, left out");
            continue;
        }
        // Folders count from one while k counts from zero: level 0 goes to levels/01/, and level 9
        // goes to levels/10/.
        const std::string levelFolder = "levels/" + numbered("", k + 1) + "/";
        ManifestLevel level;
        level.picture = writeImage(pack, game::basePictureId(k), folder, levelFolder + "base");
        if (level.picture.empty()) {
            problems.push_back(where + ": no readable base picture, left out");
            continue;
        }
        bool complete = true;
        // The loop stops at the first patch that cannot be written. Patches already written stay
        // on disk, but the level is dropped.
        for (int u = 0; u < count && complete; ++u) {
            const game::Difference stored = record->difference(u);
            ManifestDifference d{stored.x, stored.y, stored.width, stored.height, {}, {}};
            d.patch =
                writeImage(pack, game::patchId(k, u), folder, levelFolder + numbered("patch-", u));
            complete = !d.patch.empty();
            level.differences.push_back(std::move(d));
        }
        if (!complete) {
            problems.push_back(where + ": a patch is missing, left out");
            continue;
        }
        // The credit is optional. A credit that is not a JSON object is dropped and reported, but
        // the level itself is still kept.
        if (const auto credit = pack.find(creditType(), game::levelRecordId(k))) {
            const auto parsed =
                nlohmann::ordered_json::parse(credit->begin(), credit->end(), nullptr, false);
            if (parsed.is_object()) {
                level.credit = parsed.dump();
            } else {
                problems.push_back(where + ": the credit is not a JSON object, left out");
            }
        }
        manifest.levels.push_back(std::move(level));
    }
    // This throws before the manifest is written, so an extraction with no readable level leaves
    // no manifest, though images of skipped levels may remain.
    if (manifest.levels.empty()) {
        throw std::runtime_error("no level of the pack could be read");
    }
    writePackManifest(manifest, folder / "manifest.json");
    return problems;
}

}  // namespace pack_tool
