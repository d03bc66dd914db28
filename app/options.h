#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

// The desktop's command line. The game itself takes no arguments; these
// choose how the desktop runs it.
struct Options {
    int width = 480;  // client size of the window
    int height = 640;
    bool fullScreen = false;
    bool smartphone = false;
    bool headless = false;
    std::optional<std::filesystem::path> script;  // implies headless
    std::optional<std::uint32_t> seed;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> configDir;
    bool showVersion = false;
    bool showHelp = false;
};

struct ParsedOptions {
    Options options;
    std::string error;  // empty when the command line was understood
};

// Arguments without the program name. Both "--size 320x240" and
// "--size=320x240" are understood.
ParsedOptions parseOptions(std::span<const std::string_view> arguments);
std::string helpText();

}  // namespace app
