/*
 * Implements GameWindowTest, which runs the real main window on a headless backend. SetUp points
 * the program and settings folders into a temporary folder, fixes the language and the random
 * seed, installs the backend and registers the window class. TearDown undoes this, and restart
 * repeats the same teardown and registration without the folder and backend steps. Every input
 * helper posts one message and then advances the backend by zero milliseconds, so the message is
 * handled before the helper returns, while wait moves time on so that timers fire. layout,
 * currentScreen and pixel read back from the screen manager and the composed window.
 */
#include "game_window_fixture.h"

#include "app/main_window.h"
#include "game/game_state.h"
#include "platform/backend/input_events.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/language.h"
#include "platform/shell/random.h"
#include "platform/window/presentation.h"
#include "screens/screen_manager.h"

namespace screens {

namespace {

namespace fs = std::filesystem;

// Applied in SetUp, so random choices come out the same in every run.
constexpr std::uint32_t kSeed = 20250101;

// Test packs take a while to build: each kind is built once per run and
// copied under every name a test asks for.
fs::path builtPack(int levels, int pictureWidth, int pictureHeight, int differences) {
    // Keyed on all four parameters, so two requests with the same values share one built file.
    static std::map<std::tuple<int, int, int, int>, fs::path> built;
    const auto key = std::make_tuple(levels, pictureWidth, pictureHeight, differences);
    if (const auto found = built.find(key); found != built.end()) {
        return found->second;
    }
    // Lives for the whole run and is removed at its end.
    static const test_support::TemporaryFolder cache;
    test_support::TestPackOptions options;
    options.pictureWidth = pictureWidth;
    options.pictureHeight = pictureHeight;
    // Every level gets the same count: levels 3 and differences 5 give {5, 5, 5}.
    options.differencesPerLevel.assign(static_cast<std::size_t>(levels), differences);
    // The defaults give "pack-3-240x155-5".
    const std::string name = "pack-" + std::to_string(levels) + "-" + std::to_string(pictureWidth) +
                             "x" + std::to_string(pictureHeight) + "-" +
                             std::to_string(differences);
    // Each kind has its own sources subfolder, and the built pack goes into the cache root.
    const fs::path path =
        test_support::buildTestPack(cache.path() / "sources" / name, cache.path(), name, options);
    built[key] = path;
    return path;
}

}  // namespace

void GameWindowTest::SetUp() {
    // This also creates the program folder that the next line points the platform to.
    fs::create_directories(packFolder());
    platform::setProgramFolder(folder_.path() / "program");
    platform::setSettingsFolder(folder_.path() / "config");
    platform::setDeviceType(u"PocketPC");
    // The build's English texts, whatever the language of the machine.
    ASSERT_TRUE(platform::writeSettings(
        "MUI", {{"CurLang", {platform::SettingType::Number, {0x09, 0x04, 0x00, 0x00}}}}));
    // The module comes from the build's own program directory, not from the temporary program
    // folder.
    ASSERT_TRUE(platform::loadLanguageModuleFrom(TANDREL_PROGRAM_DIR));
    platform::fixRandomSeed(kSeed);
    platform::resetWindowSystem();
    // The platform owns the backend from the next line on; the raw pointer stays usable until
    // TearDown installs nullptr.
    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    // Any screen manager left by an earlier test is destroyed, so each test starts without one.
    ScreenManager::destroy();
    ASSERT_TRUE(platform::registerWindowClass(app::kWindowClass, app::windowProcedure));
}

void GameWindowTest::TearDown() {
    ScreenManager::destroy();
    // Screens go before the game state, and both go before the window system and the backend.
    game::GameState::destroyInstance();
    platform::resetWindowSystem();
    platform::installBackend(nullptr);
    platform::setSettingsFolder({});
}

void GameWindowTest::addPack(const std::string& name, int levels, int pictureWidth,
                             int pictureHeight, int differences) {
    // Overwriting lets a test add a pack again under the same name with other parameters.
    fs::copy_file(builtPack(levels, pictureWidth, pictureHeight, differences),
                  packFolder() / (name + ".pac"), fs::copy_options::overwrite_existing);
}

void GameWindowTest::open(int width, int height) {
    // The window is created only once a game state is available; otherwise the test fails here.
    ASSERT_NE(game::GameState::instance(), nullptr);
    platform::WindowDescription description;
    description.className = std::string(app::kWindowClass);
    description.title = std::u16string(app::kWindowTitle);
    description.style = platform::style::kVisible;
    description.width = width;
    description.height = height;
    ASSERT_TRUE(platform::createWindow(description));
    // Handles the messages that creating the window posted, so the menu is showing when open
    // returns.
    headless->advance(0);
}

void GameWindowTest::restart(int width, int height) {
    ScreenManager::destroy();
    game::GameState::destroyInstance();
    // Resetting the window system drops the registered class, so it is registered again before the
    // window reopens, as SetUp does.
    platform::resetWindowSystem();
    ASSERT_TRUE(platform::registerWindowClass(app::kWindowClass, app::windowProcedure));
    open(width, height);
}

void GameWindowTest::keyDown(std::uint32_t key) {
    // The zero-millisecond advance handles the key at once, so the test sees its effect on its
    // next line.
    platform::postKeyInput(platform::message::kKeyDown, key);
    headless->advance(0);
}

void GameWindowTest::keyUp(std::uint32_t key) {
    platform::postKeyInput(platform::message::kKeyUp, key);
    headless->advance(0);
}

// Press and release are each handled before the next step.
void GameWindowTest::key(std::uint32_t key) {
    keyDown(key);
    keyUp(key);
}

void GameWindowTest::down(int x, int y) {
    platform::postMouseInput(platform::message::kLeftButtonDown, x, y);
    headless->advance(0);
}

void GameWindowTest::up(int x, int y) {
    platform::postMouseInput(platform::message::kLeftButtonUp, x, y);
    headless->advance(0);
}

// Both the press and the release fall on the same point.
void GameWindowTest::tap(int x, int y) {
    down(x, y);
    up(x, y);
}

void GameWindowTest::resize(int width, int height) {
    platform::resizeMainWindow(width, height);
    headless->advance(0);
}

void GameWindowTest::wait(std::uint32_t milliseconds) {
    // Moves the headless clock, so timers due by then fire, such as the menu's title ticks.
    headless->advance(milliseconds);
}

ReportedLayout GameWindowTest::layout() const {
    ReportedLayout fields;
    const ScreenManager* manager = ScreenManager::instance();
    // A screen that does not describe its layout leaves every map empty, so the tests' at()
    // lookups throw. The screen manager must exist, which open ensures.
    if (const auto* described = dynamic_cast<const DescribesLayout*>(manager->currentScreen())) {
        described->describeLayout(fields);
    }
    return fields;
}

std::optional<ScreenId> GameWindowTest::currentScreen() const {
    return ScreenManager::instance()->currentScreenId();
}

platform::Pixel GameWindowTest::pixel(int x, int y) const {
    const platform::Bitmap* shown = platform::composedMainWindow();
    // Reads 0 when nothing has been composed yet or when the point lies outside the bitmap.
    return shown != nullptr && shown->contains(x, y) ? shown->pixel(x, y) : 0;
}

}  // namespace screens
