/*
 * Writes one level's base picture bytes and each difference's encoded patch into levels/NAME under
 * the pack source folder, first deleting that level's stale patch PNGs. It then returns the
 * manifest entry naming those files by folder-relative paths, with each difference's rectangle and
 * edit kind.
 */
#include "tools/pack/source_level_writer.h"

#include "tools/pack/picture_files.h"

namespace pack_tool {
namespace {

// Built by appending: GCC's -Wrestrict misreads a literal added to a temporary string in an
// optimised build.
std::string twoDigits(std::size_t value) {
    // Pads to at least two digits: 3 gives "03", 12 stays "12", and 123 stays "123".
    std::string digits = value < 10 ? "0" : "";
    digits += std::to_string(value);
    return digits;
}

}  // namespace

ManifestLevel writeSourceLevel(const std::filesystem::path& folder, const std::string& name,
                               std::span<const std::uint8_t> baseBytes,
                               const std::vector<GeneratedDifference>& differences,
                               const std::optional<std::string>& credit) {
    const std::filesystem::path level = std::filesystem::path("levels") / name;
    std::filesystem::create_directories(folder / level);
    // Old patch-*.png files go first, so a level rewritten with fewer differences keeps no
    // leftover patch from an earlier run. Other files stay.
    for (const auto& entry : std::filesystem::directory_iterator(folder / level)) {
        const std::string file = entry.path().filename().string();
        if (file.starts_with("patch-") && file.ends_with(".png")) {
            std::filesystem::remove(entry.path());
        }
    }
    ManifestLevel source;
    // Kept relative to the folder with forward slashes, so manifest paths read the same on every
    // platform.
    source.picture = (level / "base.jpg").generic_string();
    source.credit = credit;
    writeBytes(folder / source.picture, baseBytes);
    for (std::size_t u = 0; u < differences.size(); ++u) {
        const auto& difference = differences[u];
        std::string patchName = "patch-";
        patchName += twoDigits(u);
        patchName += ".png";
        const std::filesystem::path patch = level / patchName;
        writeBytes(folder / patch, encodePatch(difference.patched.patch));
        const cv::Rect& rect = difference.patched.rect;
        source.differences.push_back({rect.x, rect.y, rect.width, rect.height,
                                      patch.generic_string(),
                                      std::string(editKindName(difference.kind))});
    }
    return source;
}

}  // namespace pack_tool
