#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "game/pack_records.h"
#include "game/playable_level.h"
#include "platform/image/image_codec.h"
#include "platform/resources/module.h"
#include "tools/pack/built_pack_check.h"
#include "tools/pack/pack_builder.h"
#include "tools/pack/pack_inspection.h"
#include "tools/pack/pack_level_images.h"

namespace {

// The classic pack, built once from its sources into the temporary folder.
const platform::Module& classicPack() {
    static const std::unique_ptr<platform::Module> pack = [] {
        const auto path = std::filesystem::temp_directory_path() / "tandrel-bench-classic.pac";
        pack_tool::buildPackFile(TANDREL_SOURCE_DIR "/resources/packs/classic/manifest.json", path);
        auto opened = platform::openModule(path);
        std::filesystem::remove(path);
        return opened;
    }();
    return *pack;
}

// Reference: decoding every level's base picture and every patch its record
// lists, once each, with the game's image decoder.
void decodeClassicLevels(benchmark::State& state) {
    const platform::Module& pack = classicPack();
    const auto header = pack_tool::readPackHeader(pack);
    std::vector<int> differences;
    for (int k = 0; k < header->levelCount; ++k) {
        const auto data = pack.find(game::packRecordType(), game::levelRecordId(k));
        const auto record = data ? game::StoredLevelRecord::read(*data) : std::nullopt;
        differences.push_back(record ? record->readableCount() : 0);
    }
    for (auto _ : state) {
        for (int k = 0; k < header->levelCount; ++k) {
            benchmark::DoNotOptimize(platform::loadImageResource(pack, game::basePictureId(k)));
            for (int u = 0; u < differences[static_cast<std::size_t>(k)]; ++u) {
                benchmark::DoNotOptimize(platform::loadImageResource(pack, game::patchId(k, u)));
            }
        }
    }
    state.counters["levels"] = header->levelCount;
}
BENCHMARK(decodeClassicLevels)->Unit(benchmark::kMillisecond);

// What `tandrel-pack inspect` spends on the classic pack.
void inspectClassicPack(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack_tool::inspectPack(classicPack()));
    }
}
BENCHMARK(inspectClassicPack)->Unit(benchmark::kMillisecond);

// What `tandrel-pack check` spends judging every difference of the built
// classic pack at play size; the budgets print it beside the decoding.
void checkClassicPack(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack_tool::checkBuiltPack(classicPack()));
    }
}
BENCHMARK(checkClassicPack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
