#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>

#include "tools/pack/detail_map.h"
#include "tools/pack/level_generator.h"
#include "tools/pack/picture_files.h"

namespace {

// A real photo of the classic pack: a busy, detailed 960 x 620 picture.
const char* const kPhoto = TANDREL_SOURCE_DIR "/resources/packs/classic/levels/37-moss/base.jpg";

const std::vector<std::uint8_t>& photoBytes() {
    static const std::vector<std::uint8_t> bytes = pack_tool::readBytes(kPhoto);
    return bytes;
}

// Reference: decoding the photo, which every level build does once.
void decodePhoto(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack_tool::decodePicture(photoBytes()));
    }
}
BENCHMARK(decodePhoto)->Unit(benchmark::kMillisecond);

// Reference: the detail map every level starts from.
void detailMapOfPhoto(benchmark::State& state) {
    const cv::Mat picture = pack_tool::decodePicture(photoBytes());
    for (auto _ : state) {
        benchmark::DoNotOptimize(pack_tool::detailMap(picture));
    }
}
BENCHMARK(detailMapOfPhoto)->Unit(benchmark::kMillisecond);

// One level of up to 14 differences from the photo: what generate spends per photo.
void generateLevelFromPhoto(benchmark::State& state) {
    cv::setNumThreads(1);
    const cv::Mat picture = pack_tool::decodePicture(photoBytes());
    pack_tool::GeneratorOptions options;
    std::size_t differences = 0;
    for (auto _ : state) {
        const auto level = pack_tool::generateLevel(picture, "37-moss", options);
        differences = level.differences.size();
        benchmark::DoNotOptimize(differences);
    }
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(generateLevelFromPhoto)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
