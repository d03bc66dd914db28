#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/shell/device.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Where the game looks for its packs and language modules, for each layout
// a tree can have: the build tree (data beside the game), an installed tree
// (bin/ and share/tandrel/), both, and neither.
TEST(ProgramFolder, FollowsTheTreeTheExecutableIsIn) {
    const fs::path root =
        fs::temp_directory_path() / ("tandrel-program-folder-" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        bool packBeside;
        bool shareFolder;
        fs::path expected;
    };
    const Case cases[] = {
        {"build tree", true, false, root / "bin"},
        {"installed tree", false, true, root / "share" / "tandrel"},
        {"data beside the game wins", true, true, root / "bin"},
        {"neither", false, false, root / "bin"},
    };
    for (const Case& c : cases) {
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        if (c.packBeside) {
            fs::create_directories(root / "bin" / "pack");
        }
        if (c.shareFolder) {
            fs::create_directories(root / "share" / "tandrel" / "pack");
        }
        EXPECT_EQ(programFolderOf(root / "bin"), c.expected) << c.what;
    }
    fs::remove_all(root);
}

}  // namespace
}  // namespace platform
