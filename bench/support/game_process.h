#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The built game run as its own process, headless, following a script, as
// a player's start-up would run it.
namespace bench_support {

struct GameRun {
    double secondsToReport = 0.0;    // from starting the process to its first `state` line
    double peakResidentBytes = 0.0;  // the process's highest resident memory until then
    double residentBytes = 0.0;      // its resident memory then
    std::string report;              // that line
    // The processor time the whole run used, to its exit: on a busy machine
    // a steadier measure than the time on the clock.
    double processorSeconds = 0.0;
};

// Runs the game with `programFolder` as its program folder, a fresh settings
// folder, a fixed seed and `extraArguments`, following `commands` and then
// reporting its `state` and quitting. Throws when the game cannot be
// started, reports nothing, or fails.
[[nodiscard]] GameRun runGame(const std::filesystem::path& programFolder,
                              const std::string& commands,
                              const std::vector<std::string>& extraArguments = {});

}  // namespace bench_support
