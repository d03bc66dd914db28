#pragma once

#include <filesystem>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "tools/pack/credits_table.h"

namespace pack_tool {

// A pack's source folder as `tandrel-pack build` reads it: manifest.json
// naming, for every level, a JPEG base picture, the credit, and the
// differences with their PNG patches. Paths are relative to the folder.
struct SourceDifference {
    cv::Rect rect;
    std::filesystem::path patch;
    std::string kind;  // the edit that made it, for people reviewing the pack
};

struct SourceLevel {
    std::filesystem::path picture;
    Credit credit;
    std::vector<SourceDifference> differences;
};

struct PackSource {
    std::string name;
    int pictureWidth = 0;
    int pictureHeight = 0;
    std::vector<SourceLevel> levels;
};

void writeManifest(const PackSource& pack, const std::filesystem::path& folder);
// Throws when the manifest is missing or malformed.
[[nodiscard]] PackSource readManifest(const std::filesystem::path& manifest);

}  // namespace pack_tool
