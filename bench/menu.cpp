// The main menu's first paint, which builds the picture mosaic, beside
// decoding once each level picture that mosaic uses: in a full-HD window, and
// in the game's default 480 x 640 window, whose mosaic is what start-up with
// a pack adds to start-up without one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include "app/main_window.h"
#include "bench/support/screen_shutdown.h"
#include "game/game_state.h"
#include "platform/backend/headless_backend.h"
#include "platform/image/image_codec.h"
#include "platform/resources/module.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/language.h"
#include "platform/shell/memory_reuse.h"
#include "platform/shell/random.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"
#include "screens/screen_manager.h"

namespace {

constexpr std::uint32_t kSeed = 2024;

// Forwards to the open pack and counts the pictures asked for.
class CountingModule : public platform::Module {
public:
    explicit CountingModule(std::unique_ptr<platform::Module> pack) : pack_(std::move(pack)) {}

    std::optional<std::span<const std::uint8_t>> find(const platform::ResourceType& type,
                                                      std::uint16_t id) const override {
        return pack_->find(type, id);
    }
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t id) const override {
        ++imagesAsked[id];
        return pack_->findImage(id);
    }

    mutable std::map<std::uint16_t, int> imagesAsked;

private:
    std::unique_ptr<platform::Module> pack_;
};

// The game in a headless full-HD window with the classic pack of the build,
// its menu shown once.
struct MenuSetup {
    CountingModule* pack = nullptr;

    MenuSetup() {
        platform::keepFreedMemoryForReuse();
        const std::filesystem::path program = TANDREL_PROGRAM_DIR;
        platform::setProgramFolder(program);
        platform::setSettingsFolder(std::filesystem::temp_directory_path() / "tandrel-bench-menu");
        platform::setDeviceType(u"PocketPC");
        [[maybe_unused]] const bool loaded = platform::loadLanguageModuleFrom(program);
        platform::resetWindowSystem();
        platform::installBackend(std::make_unique<platform::HeadlessBackend>());
        [[maybe_unused]] const bool registered =
            platform::registerWindowClass(app::kWindowClass, app::windowProcedure);
        game::GameState* game = game::GameState::instance();
        auto counting = std::make_unique<CountingModule>(std::move(game->packModule));
        pack = counting.get();
        game->packModule = std::move(counting);

        platform::WindowDescription description;
        description.className = std::string(app::kWindowClass);
        description.style = platform::style::kVisible;
        description.width = 1920;
        description.height = 1080;
        platform::setMainWindow(platform::createWindow(description));
    }
};

std::unique_ptr<MenuSetup>& theSetup() {
    static std::unique_ptr<MenuSetup> menu;
    return menu;
}

MenuSetup& setup() {
    if (!theSetup()) {
        theSetup() = std::make_unique<MenuSetup>();
    }
    return *theSetup();
}

void tearDown() {
    if (theSetup()) {
        bench_support::shutDownScreens();
        theSetup().reset();
    }
}

// The window at the benchmark's size, before anything is timed.
void sizeWindow(const benchmark::State& state) {
    platform::moveWindow(platform::mainWindow(), 0, 0, static_cast<int>(state.range(0)),
                         static_cast<int>(state.range(1)), false);
}

// A new menu screen, laid out and painted at once: the first paint builds
// the mosaic from scratch.
void showMenu() {
    platform::fixRandomSeed(kSeed);
    screens::ScreenManager::instance()->switchTo(screens::ScreenId::Menu, screens::ScreenId::Menu);
}

void menuFirstPaint(benchmark::State& state) {
    CountingModule& pack = *setup().pack;
    sizeWindow(state);
    for (auto _ : state) {
        pack.imagesAsked.clear();
        showMenu();
    }
    int decodes = 0;
    for (const auto& [id, count] : pack.imagesAsked) {
        decodes += count;
    }
    state.counters["pictures"] = static_cast<double>(pack.imagesAsked.size());
    state.counters["decodes"] = decodes;
}
BENCHMARK(menuFirstPaint)->Args({1920, 1080})->Args({480, 640})->Unit(benchmark::kMillisecond);

// Reference: decoding once each picture the same menu's mosaic uses.
void decodeMosaicPictures(benchmark::State& state) {
    CountingModule& pack = *setup().pack;
    sizeWindow(state);
    pack.imagesAsked.clear();
    showMenu();
    const auto used = pack.imagesAsked;
    for (auto _ : state) {
        for (const auto& [id, count] : used) {
            benchmark::DoNotOptimize(platform::loadImageResource(pack, id));
        }
    }
    state.counters["pictures"] = static_cast<double>(used.size());
}
BENCHMARK(decodeMosaicPictures)
    ->Args({1920, 1080})
    ->Args({480, 640})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    tearDown();
    return 0;
}
