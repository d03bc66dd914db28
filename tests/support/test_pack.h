#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/pack/pack_manifest.h"

// A small pack made from generated pictures (no photographs), built with the
// same code as `tandrel-pack build`, for the tests of every layer.
namespace test_support {

struct TestPackOptions {
    int pictureWidth = 240;
    int pictureHeight = 155;
    // One entry per level: its number of differences.
    std::vector<int> differencesPerLevel = {5, 6, 7};
};

// The manifest of the test pack: level 0's base picture is a JPEG, the others
// PNG; patches are PNG, some of them larger than their rectangles, and pass
// the pack tool's quality check.
[[nodiscard]] pack_tool::PackManifest testPackManifest(const TestPackOptions& options = {});

// Writes the manifest's images (generated from their level and difference
// numbers) and manifest.json into `folder`; returns the manifest's path.
std::filesystem::path writeTestPackSources(const std::filesystem::path& folder,
                                           const pack_tool::PackManifest& manifest);

// Writes the sources into `sourceFolder` and builds `packFolder`/NAME.pac;
// returns the pack's path.
std::filesystem::path buildTestPack(const std::filesystem::path& sourceFolder,
                                    const std::filesystem::path& packFolder,
                                    const std::string& name, const TestPackOptions& options = {});

// A fresh empty folder under the system's temporary folder, named after the
// running test, removed when the object goes away.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace test_support
