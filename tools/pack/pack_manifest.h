#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The description of a pack that `build` reads and `extract` writes: JSON
// with picture paths relative to the manifest's folder.
namespace pack_tool {

struct ManifestDifference {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    std::string patch;  // path of the patch image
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
[[nodiscard]] std::string manifestJson(const PackManifest& manifest);

}  // namespace pack_tool
