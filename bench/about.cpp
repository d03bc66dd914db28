// The about page opened in a full-HD window (the soft-key bar docked, the
// classic pack's credits laid out by the HTML view, everything painted)
// beside drawing the same words, word-wrapped, with the text layer alone.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "bench/support/screen_shutdown.h"
#include "game/game_state.h"
#include "platform/backend/headless_backend.h"
#include "platform/html/html_view.h"
#include "platform/raster/device_context.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/language.h"
#include "platform/text/default_typeface.h"
#include "platform/text/text_drawing.h"
#include "platform/text/utf8.h"
#include "platform/window/presentation.h"
#include "screens/about/about_screen.h"
#include "screens/layout_description.h"
#include "screens/screen_manager.h"

namespace {

// The window size, also used as the width of the reference bitmap.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// The game in a headless full-HD window with the build's classic pack.
struct AboutSetup {
    // Settings go to a folder under the system temp directory, so a run does not touch a player's
    // settings. The language module is loaded from the program folder before the backend and the
    // window exist. GameState::instance() is called before the window is created.
    AboutSetup() {
        const std::filesystem::path program = TANDREL_PROGRAM_DIR;
        platform::setProgramFolder(program);
        platform::setSettingsFolder(std::filesystem::temp_directory_path() / "tandrel-bench-about");
        platform::setDeviceType(u"PocketPC");
        [[maybe_unused]] const bool loaded = platform::loadLanguageModuleFrom(program);
        platform::resetWindowSystem();
        platform::installBackend(std::make_unique<platform::HeadlessBackend>());
        [[maybe_unused]] const bool registered =
            platform::registerWindowClass(app::kWindowClass, app::windowProcedure);
        game::GameState::instance();
        platform::WindowDescription description;
        description.className = std::string(app::kWindowClass);
        description.style = platform::style::kVisible;
        description.width = kWidth;
        description.height = kHeight;
        platform::setMainWindow(platform::createWindow(description));
    }
};

// A function-local static built on first use and reset by tearDown, so the window is set up once
// per process however many benchmarks call setUp.
std::unique_ptr<AboutSetup>& theSetup() {
    static std::unique_ptr<AboutSetup> about;
    return about;
}

void setUp() {
    if (!theSetup()) {
        theSetup() = std::make_unique<AboutSetup>();
    }
}

// Screens are shut down before the setup goes; main calls this only after every benchmark has run.
void tearDown() {
    if (theSetup()) {
        bench_support::shutDownScreens();
        theSetup().reset();
    }
}

void showAbout() {
    screens::ScreenManager::instance()->switchTo(screens::ScreenId::About, screens::ScreenId::Menu);
    // Composing the window forces the paint being measured, and DoNotOptimize keeps that result
    // from being dropped.
    benchmark::DoNotOptimize(platform::composedMainWindow());
}

// The page's text as the about page sent it.
class PageText : public screens::LayoutFields {
public:
    void add(std::string_view, int) override {}
    void add(std::string_view, bool) override {}
    // Only the field named page is kept; every other field is ignored.
    void add(std::string_view name, std::string_view value) override {
        if (name == "page") {
            page = value;
        }
    }
    void add(std::string_view, const gfx::Rect&) override {}
    void add(std::string_view, std::span<const std::string>) override {}
    void add(std::string_view, std::span<const bool>) override {}

    std::string page;
};

void aboutFirstPaint(benchmark::State& state) {
    setUp();
    // Each iteration switches to the about page again, so the time covers building, laying out and
    // painting it.
    for (auto _ : state) {
        showAbout();
    }
}
BENCHMARK(aboutFirstPaint)->Unit(benchmark::kMillisecond);

// Reference: the page's words without their markup, drawn word-wrapped at
// the view's width with the default font into a bitmap as tall as the page.
void plainTextOfThePage(benchmark::State& state) {
    setUp();
    showAbout();
    PageText text;
    // A reference dynamic_cast throws std::bad_cast if the current screen does not describe its
    // layout. The code relies on showAbout having just made the about page current.
    dynamic_cast<const screens::DescribesLayout&>(
        *screens::ScreenManager::instance()->currentScreen())
        .describeLayout(text);
    std::string words;
    bool inTag = false;
    for (const char c : text.page) {
        // Markup is dropped by tracking '<' and '>': "a<b>c" gives "ac". A stray '>' outside a tag
        // is dropped too, and entities such as &amp; are kept as written.
        inTag = c == '<' ? true : c == '>' ? false : inTag;
        if (!inTag && c != '>') {
            words += c;
        }
    }
    // Invalid UTF-8 gives empty text instead of stopping the run.
    const std::u16string plain = platform::utf8ToUtf16(words).value_or(u"");
    const auto scroll = platform::htmlViewScroll(
        platform::childWindow(platform::mainWindow(), screens::AboutScreen::kHtmlViewId));
    // The bitmap, context and typeface are prepared outside the loop, so only drawText is timed.
    auto bitmap = platform::Bitmap::create(kWidth - 2, scroll->contentHeight, 16);
    auto context = platform::DeviceContext::createMemory(nullptr);
    context->selectBitmap(bitmap.get());
    context->selectTypeface(platform::defaultTypeface());
    for (auto _ : state) {
        platform::EdgeRect box{0, 0, kWidth - 2, scroll->contentHeight};
        benchmark::DoNotOptimize(
            platform::drawText(*context, plain, box, platform::text_format::kWordBreak));
    }
    // The count is in UTF-16 units, not bytes of the page.
    state.counters["characters"] = static_cast<double>(plain.size());
}
BENCHMARK(plainTextOfThePage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Unknown command-line arguments end the run with exit code 1 before any benchmark starts.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // tearDown runs after benchmark::Shutdown, so the shared window outlives every benchmark.
    tearDown();
    return 0;
}
