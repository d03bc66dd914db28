// Opening a pack as the player's choice opens it (the game state's
// selectPack: the file mapped, its header read, a new game's play order),
// for the format's largest pack beside a pack of one level. The processor
// time shows the work apart from the disk: selectPack also stores the choice.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/support/program_folders.h"
#include "game/game_state.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"

namespace {

void openPackOfLevels(benchmark::State& state) {
    const int levels = static_cast<int>(state.range(0));
    platform::setProgramFolder(bench_support::programFolderWithLevels(levels));
    platform::setSettingsFolder(std::filesystem::path(TANDREL_BENCH_WORK_DIR) / "pack-opening");
    game::GameState game;
    for (auto _ : state) {
        game.selectPack(u"classic");
    }
    if (game.levelCount != levels || !game.packModule) {
        state.SkipWithError("the pack did not open with all its levels");
    }
}
// Arg 1 is the reference.
BENCHMARK(openPackOfLevels)->Arg(1)->Arg(655)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
