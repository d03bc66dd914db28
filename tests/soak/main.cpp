// tandrel-soak: the whole game on the headless backend, played by a bot for
// many levels, quit and started again with the same settings folder between
// sessions. It fails when the bot gets stuck, when a restart does not find
// the high-score table the previous session left, or (with --check-memory)
// when resident memory grows by more than 5 percent after the tenth level
// (the median of the last 50 levels against that of levels 10 to 59).
// Built with the sanitizers, any error or leak they find fails it as well.
// Beside resident memory it reports the heap as the allocator sees it, which
// tells a growing cache from memory the allocator keeps; --report-every N
// prints those figures every N levels, to see a trend.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "app/state_report.h"
#include "platform/backend/headless_backend.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/random.h"
#include "platform/window/presentation.h"
#include "tests/soak/heap_usage.h"
#include "tests/soak/soak_bot.h"
#include "tests/support/test_pack.h"

namespace {

namespace fs = std::filesystem;

struct Options {
    int levels = 20;
    int levelsPerSession = 25;
    std::uint32_t seed = 1;
    int reportEvery = 0;
    bool checkMemory = false;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view name = argv[i];
        if (name == "--check-memory") {
            options.checkMemory = true;
            continue;
        }
        if (i + 1 >= argc) {
            return false;
        }
        const long value = std::strtol(argv[++i], nullptr, 10);
        if (value <= 0) {
            return false;
        }
        if (name == "--levels") {
            options.levels = static_cast<int>(value);
        } else if (name == "--levels-per-session") {
            options.levelsPerSession = static_cast<int>(value);
        } else if (name == "--seed") {
            options.seed = static_cast<std::uint32_t>(value);
        } else if (name == "--report-every") {
            options.reportEvery = static_cast<int>(value);
        } else {
            return false;
        }
    }
    return true;
}

// A line of /proc/self/status, in kB (VmRSS: resident now, VmHWM: its peak).
long statusKilobytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field) && line.size() > field.size() && line[field.size()] == ':') {
            return std::strtol(line.c_str() + field.size() + 1, nullptr, 10);
        }
    }
    return 0;
}

struct MemoryFigures {
    long resident = 0;
    soak::HeapUsage heap;
};

MemoryFigures memoryFigures() {
    return {statusKilobytes("VmRSS"), soak::heapUsage()};
}

struct Stretch {
    int first = 0;
    int last = 0;
    long median = 0;
};

struct MemoryTrend {
    Stretch early;
    Stretch late;
};

// The median reading of levels FIRST to LAST (counted from 1).
Stretch stretchOf(const std::vector<long>& readings, int first, int last) {
    std::vector<long> part(readings.begin() + (first - 1), readings.begin() + last);
    std::nth_element(part.begin(), part.begin() + static_cast<long>(part.size() / 2), part.end());
    return {first, last, part[part.size() / 2]};
}

// The first and the last stretch of up to 50 levels after the tenth; they do
// not overlap, and both are empty in a run of fewer than 11 levels.
MemoryTrend residentTrend(const std::vector<long>& readings) {
    const int levels = static_cast<int>(readings.size());
    const int length = std::min(50, std::max(0, (levels - 9) / 2));
    if (length == 0) {
        return {};
    }
    return {stretchOf(readings, 10, 10 + length - 1),
            stretchOf(readings, levels - length + 1, levels)};
}

// The game's folder: the build's classic pack and language modules, and a
// small generated pack to switch to.
void makeProgramFolder(const fs::path& folder, const fs::path& scratch) {
    const fs::path built = TANDREL_PROGRAM_DIR;
    fs::create_directories(folder / "pack");
    fs::create_symlink(built / "pack" / "classic.pac", folder / "pack" / "classic.pac");
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().extension() == ".mui") {
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
    }
    test_support::TestPackOptions small;
    small.differencesPerLevel = {5, 6, 7, 5};
    test_support::buildTestPack(scratch, folder / "pack", "small", small);
}

// The table as the game reports it: the first report of a session, the last
// report of the one before.
nlohmann::json reportedScores() {
    return nlohmann::json::parse(app::stateReport(), nullptr, false)["game"]["scores"];
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: tandrel-soak [--levels N] [--levels-per-session N] [--seed N] "
                     "[--report-every N] [--check-memory]\n");
        return 2;
    }
    test_support::TemporaryFolder folder;
    makeProgramFolder(folder.path() / "program", folder.path() / "sources");
    platform::setProgramFolder(folder.path() / "program");
    platform::setSettingsFolder(folder.path() / "config");
    platform::setDeviceType(u"PocketPC");
    // The English texts, whatever the language of the machine.
    if (!platform::writeSettings(
            "MUI", {{"CurLang", {platform::SettingType::Number, {0x09, 0x04, 0x00, 0x00}}}})) {
        std::fprintf(stderr, "tandrel-soak: cannot write the settings\n");
        return 1;
    }

    const auto started = std::chrono::steady_clock::now();
    int levels = 0;
    int games = 0;
    int sessions = 0;
    // Resident memory is read as each level ends, with its session running
    // (a reading after the last session has shut down would leave out the
    // open screen's buffers and hide that much growth). One reading swings
    // with what the bot happens to be doing, a full-HD window or a small
    // one, so growth is judged on the medians of the first and the last
    // stretch of levels after the tenth.
    MemoryFigures atTen;
    MemoryFigures atLast;
    std::vector<long> residentAtLevel;
    nlohmann::json scoresLeft;
    while (levels < options.levels) {
        platform::fixRandomSeed(options.seed + static_cast<std::uint32_t>(sessions));
        platform::resetWindowSystem();
        auto backend = std::make_unique<platform::HeadlessBackend>();
        soak::SoakBot bot(*backend, options.seed * 7919 + static_cast<std::uint32_t>(sessions),
                          std::min(options.levelsPerSession, options.levels - levels), [&] {
                              residentAtLevel.push_back(statusKilobytes("VmRSS"));
                              if (++levels == 10) {
                                  atTen = memoryFigures();
                              }
                              if (levels == options.levels) {
                                  atLast = memoryFigures();
                              }
                              if (options.reportEvery > 0 && levels % options.reportEvery == 0) {
                                  const MemoryFigures now = memoryFigures();
                                  std::printf(
                                      "level %d: resident %ld kB, live heap %ld kB, "
                                      "heap held %ld kB\n",
                                      levels, now.resident, now.heap.live, now.heap.held);
                                  std::fflush(stdout);
                              }
                          });
        bool first = true;
        std::string restartError;
        backend->setIdleHandler([&] {
            if (first && sessions > 0 && reportedScores() != scoresLeft) {
                restartError = "the restart found the table " + reportedScores().dump() +
                               ", the session before left " + scoresLeft.dump();
            }
            first = false;
            scoresLeft = reportedScores();
            bot.onIdle();
        });
        platform::installBackend(std::move(backend));
        const int levelsBefore = levels;
        app::runProgram();
        platform::installBackend(nullptr);
        ++sessions;
        games += bot.gamesFinished();
        if (!bot.failure().empty() || !restartError.empty()) {
            std::fprintf(stderr, "tandrel-soak: session %d: %s%s\n", sessions,
                         bot.failure().c_str(), restartError.c_str());
            return 1;
        }
        if (levels == levelsBefore) {
            std::fprintf(stderr, "tandrel-soak: session %d played no level\n", sessions);
            return 1;
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf(
        "tandrel-soak: %d levels, %d games to the high-score table, %d sessions, %.1f s; "
        "resident memory at level 10: %ld kB, at level %d: %ld kB, peak %ld kB; "
        "live heap at level 10: %ld kB, at level %d: %ld kB; "
        "heap held at level 10: %ld kB, at level %d: %ld kB\n",
        levels, games, sessions, seconds, atTen.resident, levels, atLast.resident,
        statusKilobytes("VmHWM"), atTen.heap.live, levels, atLast.heap.live, atTen.heap.held,
        levels, atLast.heap.held);
    const MemoryTrend trend = residentTrend(residentAtLevel);
    if (trend.early.last == 0) {
        if (options.checkMemory) {
            std::fprintf(stderr, "tandrel-soak: memory is judged on at least 11 levels\n");
            return 1;
        }
        return 0;
    }
    std::printf(
        "tandrel-soak: median resident memory over levels %d to %d: %ld kB, over levels "
        "%d to %d: %ld kB\n",
        trend.early.first, trend.early.last, trend.early.median, trend.late.first, trend.late.last,
        trend.late.median);
    if (options.checkMemory && trend.late.median > trend.early.median + trend.early.median / 20) {
        std::fprintf(stderr, "tandrel-soak: resident memory grew by more than 5 percent\n");
        return 1;
    }
    return 0;
}
