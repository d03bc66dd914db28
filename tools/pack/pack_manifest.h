#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The description of a pack source folder (manifest.json): what `generate`
// and `extract` write and `build`, `check` and `preview` read. JSON with
// picture paths relative to the manifest's folder.
namespace pack_tool {

struct ManifestDifference {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string patch;  // path of the patch image
    std::string kind;   // the edit that made it, for people reviewing the pack; may be empty
};

struct ManifestLevel {
    std::string picture;                // path of the base picture
    std::optional<std::string> credit;  // the "credit" object as JSON text, kept as given
    std::vector<ManifestDifference> differences;
};

struct PackManifest {
    std::string name;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<ManifestLevel> levels;
};

// Throws std::runtime_error naming the file and the field for a manifest
// that cannot be read or does not have the expected shape.
[[nodiscard]] PackManifest readPackManifest(const std::filesystem::path& path);
// The same for manifest text already read; `path` only names it in messages.
[[nodiscard]] PackManifest parsePackManifest(std::string_view manifestText,
                                             const std::filesystem::path& path);
[[nodiscard]] std::string manifestJson(const PackManifest& manifest);
// Writes manifestJson(manifest) to `path`; throws when it cannot.
void writePackManifest(const PackManifest& manifest, const std::filesystem::path& path);

}  // namespace pack_tool
