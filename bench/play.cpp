// The play screen in a full-HD window with the build's classic pack: a level
// start (decoding the base picture and the patches, pasting, stretching both
// copies) beside decoding those pictures alone, and one 50 ms tick of a
// blinking found mark (the animation's step and the paint of what it
// changed) beside a full-window copy.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "bench/support/screen_shutdown.h"
#include "game/game_state.h"
#include "game/pack_records.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/input_events.h"
#include "platform/image/image_codec.h"
#include "platform/raster/blit.h"
#include "platform/raster/device_context.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/language.h"
#include "platform/shell/memory_reuse.h"
#include "platform/shell/random.h"
#include "platform/window/presentation.h"
#include "platform/window/window_system.h"
#include "screens/layout_description.h"
#include "screens/screen_manager.h"
#include "screens/screen_roles.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr std::uint32_t kSeed = 2024;
constexpr std::uint32_t kTickMilliseconds = 50;
// A found mark blinks for a little over a second and a half: the ticks
// measured per find stay within it.
constexpr int kTicksPerFind = 24;

// The numbers of the current screen's layout report.
class LayoutNumbers : public screens::LayoutFields {
public:
    void add(std::string_view name, int value) override { numbers[std::string(name)] = value; }
    void add(std::string_view, bool) override {}
    void add(std::string_view, std::string_view) override {}
    void add(std::string_view, const gfx::Rect&) override {}
    void add(std::string_view, std::span<const std::string>) override {}
    void add(std::string_view, std::span<const bool>) override {}

    std::map<std::string, int> numbers;
};

// The game in a headless full-HD window, a new game started as the menu
// starts it.
struct PlaySetup {
    platform::HeadlessBackend* headless = nullptr;

    PlaySetup() {
        // As the game does first thing at start-up.
        platform::keepFreedMemoryForReuse();
        const std::filesystem::path program = TANDREL_PROGRAM_DIR;
        platform::setProgramFolder(program);
        platform::setSettingsFolder(std::filesystem::path(TANDREL_BENCH_WORK_DIR) / "play");
        platform::setDeviceType(u"PocketPC");
        [[maybe_unused]] const bool loaded = platform::loadLanguageModuleFrom(program);
        platform::resetWindowSystem();
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        platform::installBackend(std::move(backend));
        [[maybe_unused]] const bool registered =
            platform::registerWindowClass(app::kWindowClass, app::windowProcedure);
        platform::fixRandomSeed(kSeed);
        game::GameState::instance();
        platform::WindowDescription description;
        description.className = std::string(app::kWindowClass);
        description.style = platform::style::kVisible;
        description.width = kWidth;
        description.height = kHeight;
        platform::setMainWindow(platform::createWindow(description));
        headless->advance(0);
        screens::ScreenManager::instance()->switchTo(screens::ScreenId::NewGame,
                                                     screens::ScreenId::Menu);
        headless->advance(0);
    }

    screens::LevelRunner& levelRunner() const {
        return dynamic_cast<screens::LevelRunner&>(
            *screens::ScreenManager::instance()->currentScreen());
    }

    std::map<std::string, int> layout() const {
        LayoutNumbers fields;
        dynamic_cast<const screens::DescribesLayout&>(
            *screens::ScreenManager::instance()->currentScreen())
            .describeLayout(fields);
        return fields.numbers;
    }

    // Taps the middle of the first played difference on the top copy.
    void findADifference() const {
        const game::GameState& game = *game::GameState::instance();
        const game::Difference& d =
            game.differences[static_cast<std::size_t>(game.differenceOrder[0])];
        const auto numbers = layout();
        const int x = numbers.at("pictureLeft") +
                      (d.x + d.width / 2) * numbers.at("shownWidth") / game.pictureWidth;
        const int y = numbers.at("pictureTop") +
                      (d.y + d.height / 2) * numbers.at("shownHeight") / game.pictureHeight;
        platform::postMouseInput(platform::message::kLeftButtonDown, x, y);
        platform::postMouseInput(platform::message::kLeftButtonUp, x, y);
        headless->advance(0);
    }
};

std::unique_ptr<PlaySetup>& theSetup() {
    static std::unique_ptr<PlaySetup> play;
    return play;
}

PlaySetup& setup() {
    if (!theSetup()) {
        theSetup() = std::make_unique<PlaySetup>();
    }
    return *theSetup();
}

void tearDown() {
    if (theSetup()) {
        bench_support::shutDownScreens();
        theSetup().reset();
    }
}

void levelStart(benchmark::State& state) {
    screens::LevelRunner& runner = setup().levelRunner();
    for (auto _ : state) {
        runner.startLevel();
    }
}
BENCHMARK(levelStart)->Unit(benchmark::kMillisecond);

// Reference: decoding the current level's base picture and its five played
// patches, and nothing else.
void decodeLevelPictures(benchmark::State& state) {
    setup();
    const game::GameState& game = *game::GameState::instance();
    const int level = game.currentLevelIndex();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            platform::loadImageResource(*game.packModule, game::basePictureId(level)));
        for (int slot = 0; slot < 5; ++slot) {
            benchmark::DoNotOptimize(platform::loadImageResource(
                *game.packModule,
                game::patchId(level, game.differenceOrder[static_cast<std::size_t>(slot)])));
        }
    }
}
BENCHMARK(decodeLevelPictures)->Unit(benchmark::kMillisecond);

// The processor time this thread has used: the game runs on one thread, and
// on a busy machine this is steadier than the clock on the wall.
double threadSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// One tick of the virtual clock while a found mark blinks: the timer
// message, the mark's step and the paint of the rectangles it changed. A
// new level and a new find (not timed) every kTicksPerFind ticks.
void foundMarkTick(benchmark::State& state) {
    PlaySetup& play = setup();
    int ticksLeft = 0;
    for (auto _ : state) {
        if (ticksLeft == 0) {
            // A level start leaves the countdown as it was: filled again, so
            // that however many ticks are measured, no level is lost.
            game::GameState::instance()->timeLeft = game::GameState::instance()->timeLimit;
            play.levelRunner().startLevel();
            play.headless->advance(0);
            play.findADifference();
            ticksLeft = kTicksPerFind;
        }
        const double start = threadSeconds();
        play.headless->advance(kTickMilliseconds);
        state.SetIterationTime(threadSeconds() - start);
        --ticksLeft;
    }
    // A label, not a counter: the CSV report wants every counter in every run.
    state.SetLabel("found " + std::to_string(game::GameState::instance()->foundCount));
}
BENCHMARK(foundMarkTick)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Reference: copying a whole full-HD window's pixels once.
void fullWindowCopy(benchmark::State& state) {
    const auto source = platform::Bitmap::create(kWidth, kHeight, platform::Bitmap::kDisplayDepth);
    const auto target = platform::Bitmap::create(kWidth, kHeight, platform::Bitmap::kDisplayDepth);
    const auto from = platform::DeviceContext::createMemory(nullptr);
    const auto to = platform::DeviceContext::createMemory(nullptr);
    from->selectBitmap(source.get());
    to->selectBitmap(target.get());
    for (auto _ : state) {
        platform::bitBlt(*to, 0, 0, kWidth, kHeight, *from, 0, 0, platform::RasterOperation::Copy);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(fullWindowCopy)->Unit(benchmark::kMicrosecond);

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
