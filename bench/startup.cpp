// The game's start-up as a player meets it: a process started headless at its
// default size until the first menu frame is painted (its first `state`
// report comes only after it), with its peak resident memory. Beside it the same
// start-up without any pack, and packs of 1 to 655 levels (the format's
// largest), which show whether start-up grows with the pack.
//
// Each run starts with none of the pack in the page cache, as after a
// reboot: a pack left in the cache by whatever wrote it is held in large
// blocks, and each picture read would bring a whole block into the game's
// resident memory. The time on the clock includes reading the pack from
// disk; the processor time (processor_ms) does not, and is the steadier
// figure on a busy machine.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/game_process.h"
#include "bench/support/page_cache.h"
#include "bench/support/program_folders.h"

namespace {

void measureStartUp(benchmark::State& state, const std::filesystem::path& programFolder) {
    double residentBytes = 0.0;
    double processorSeconds = 0.0;
    for (auto _ : state) {
        bench_support::evictFromPageCache(programFolder / "pack" / "classic.pac");
        const bench_support::GameRun run = bench_support::runGame(programFolder, "");
        state.SetIterationTime(run.secondsToReport);
        residentBytes = run.peakResidentBytes;
        processorSeconds += run.processorSeconds;
    }
    state.counters["resident_MB"] = residentBytes / 1e6;
    state.counters["processor_ms"] =
        benchmark::Counter(processorSeconds * 1e3, benchmark::Counter::kAvgIterations);
}

// Reference: no pack, so no pack to open and no mosaic to build.
void startUpWithoutPack(benchmark::State& state) {
    measureStartUp(state, bench_support::programFolderWithoutPack());
}
BENCHMARK(startUpWithoutPack)->UseManualTime()->Unit(benchmark::kMillisecond);

// The build's own program folder, with the classic pack.
void startUpWithClassicPack(benchmark::State& state) {
    measureStartUp(state, TANDREL_PROGRAM_DIR);
}
BENCHMARK(startUpWithClassicPack)->UseManualTime()->Unit(benchmark::kMillisecond);

// The growth table: packs of the classic pack's levels taken in turn.
void startUpWithLevels(benchmark::State& state) {
    measureStartUp(state, bench_support::programFolderWithLevels(static_cast<int>(state.range(0))));
}
BENCHMARK(startUpWithLevels)
    ->Arg(1)
    ->Arg(30)
    ->Arg(300)
    ->Arg(655)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
