// The game's resident memory in play in a full-HD window with the format's
// largest pack (655 levels), beside the pixel buffers the play screen cannot
// do without: its back buffer, its two composed copies and the window's own
// pixels, 4 bytes a pixel each. The same with a pack of one level shows
// that the pack's size does not matter.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "bench/support/game_process.h"
#include "bench/support/page_cache.h"
#include "bench/support/program_folders.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kBytesPerPixel = 4.0;

// The menu's title runs, then its first entry starts a game.
constexpr char kStartAGame[] = "wait 1200\nkey Enter\nwait 100\n";

// A number of the `state` report's layout.
int reportedNumber(const std::string& report, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = report.find(key);
    if (at == std::string::npos) {
        throw std::runtime_error("the report has no " + name);
    }
    return std::stoi(report.substr(at + key.size()));
}

void residentMemoryInPlay(benchmark::State& state) {
    const auto folder = bench_support::programFolderWithLevels(static_cast<int>(state.range(0)));
    double resident = 0.0;
    double buffers = 0.0;
    for (auto _ : state) {
        bench_support::evictFromPageCache(folder / "pack" / "classic.pac");
        const bench_support::GameRun run = bench_support::runGame(
            folder, kStartAGame,
            {"--size", std::to_string(kWidth) + "x" + std::to_string(kHeight)});
        state.SetIterationTime(run.secondsToReport);
        const double copy = static_cast<double>(reportedNumber(run.report, "shownWidth")) *
                            reportedNumber(run.report, "shownHeight");
        buffers = kBytesPerPixel * (2.0 * kWidth * kHeight + 2.0 * copy);
        resident = run.residentBytes;
    }
    state.counters["resident_MB"] = resident / 1e6;
    state.counters["buffers_MB"] = buffers / 1e6;
    state.counters["ratio"] = resident / buffers;
}
BENCHMARK(residentMemoryInPlay)->Arg(655)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
