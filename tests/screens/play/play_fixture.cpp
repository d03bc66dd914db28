#include "play_fixture.h"

#include <memory>

#include "app/main_window.h"
#include "platform/backend/input_events.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/language.h"
#include "platform/shell/random.h"
#include "platform/window/presentation.h"
#include "platform/window/screen_metrics.h"
#include "screens/layout_description.h"
#include "screens/screen_manager.h"

namespace screens::testing {

namespace {

namespace fs = std::filesystem;

std::unique_ptr<test_support::TemporaryFolder>& suiteFolder() {
    static std::unique_ptr<test_support::TemporaryFolder> folder;
    return folder;
}

fs::path programFolder() {
    return suiteFolder()->path() / "program";
}

std::vector<gfx::Rect>* recordedPaints = nullptr;

// The program's window procedure, with each paint's area written down first.
platform::LResult recordingProcedure(platform::WindowHandle window, std::uint32_t message,
                                     platform::WParam wParam, platform::LParam lParam) {
    if (message == platform::message::kPaint && recordedPaints != nullptr) {
        platform::EdgeRect area;
        if (platform::getUpdateRect(window, area)) {
            recordedPaints->push_back(
                {area.left, area.top, area.right - area.left, area.bottom - area.top});
        }
    }
    return app::windowProcedure(window, message, wParam, lParam);
}

class LayoutRecorder : public LayoutFields {
public:
    explicit LayoutRecorder(ReportedLayout& layout) : layout_(layout) {}

    void add(std::string_view name, int value) override {
        layout_.numbers[std::string(name)] = value;
    }
    void add(std::string_view name, bool value) override {
        layout_.flags[std::string(name)] = value;
    }
    void add(std::string_view name, std::string_view value) override {
        layout_.texts[std::string(name)] = std::string(value);
    }
    void add(std::string_view name, const gfx::Rect& value) override {
        layout_.rects[std::string(name)] = value;
    }
    void add(std::string_view name, std::span<const bool> values) override {
        layout_.lists[std::string(name)] = std::vector<bool>(values.begin(), values.end());
    }

private:
    ReportedLayout& layout_;
};

template <typename Map>
const typename Map::mapped_type& field(const Map& map, const std::string& name) {
    const auto found = map.find(name);
    if (found == map.end()) {
        ADD_FAILURE() << "state reports no field " << name;
        static const typename Map::mapped_type none{};
        return none;
    }
    return found->second;
}

}  // namespace

int ReportedLayout::number(const std::string& name) const {
    return field(numbers, name);
}
bool ReportedLayout::flag(const std::string& name) const {
    return field(flags, name);
}
const std::string& ReportedLayout::text(const std::string& name) const {
    return field(texts, name);
}
gfx::Rect ReportedLayout::rect(const std::string& name) const {
    return field(rects, name);
}
const std::vector<bool>& ReportedLayout::list(const std::string& name) const {
    return field(lists, name);
}

void PlayTest::SetUpTestSuite() {
    suiteFolder() = std::make_unique<test_support::TemporaryFolder>();
    const fs::path sources = suiteFolder()->path() / "sources";
    test_support::buildTestPack(sources / "classic", programFolder() / "pack", "classic");
    test_support::buildTestPack(sources / "big", programFolder() / "pack", "big", {960, 620, {6}});
    // The texts of the build's own language module, kept for the whole run.
    ASSERT_TRUE(platform::loadLanguageModuleFrom(TANDREL_PROGRAM_DIR));
}

void PlayTest::TearDownTestSuite() {
    suiteFolder().reset();
}

void PlayTest::SetUp() {
    platform::resetWindowSystem();
    auto backend = std::make_unique<platform::HeadlessBackend>();
    headless = backend.get();
    platform::installBackend(std::move(backend));
    platform::setProgramFolder(programFolder());
    settings = folder_.path() / "config";
    platform::setSettingsFolder(settings);
    platform::setDeviceType(u"PocketPC");
    platform::fixRandomSeed(20240611);
    game::GameState::destroyInstance();
    ScreenManager::destroy();
    recordedPaints = &paints;
    ASSERT_TRUE(platform::registerWindowClass(app::kWindowClass, recordingProcedure));
}

void PlayTest::TearDown() {
    ScreenManager::destroy();
    game::GameState::destroyInstance();
    recordedPaints = nullptr;
    platform::resetWindowSystem();
    platform::installBackend(nullptr);
    platform::setSettingsFolder({});
    platform::setDeviceType(u"PocketPC");
}

void PlayTest::openWindow(int width, int height) {
    platform::setScreenSize({width, height});
    ASSERT_NE(game::GameState::instance(), nullptr);
    platform::WindowDescription description;
    description.className = std::string(app::kWindowClass);
    description.title = std::u16string(app::kWindowTitle);
    description.style = platform::style::kVisible;
    description.width = width;
    description.height = height;
    ASSERT_TRUE(platform::createWindow(description));
    headless->advance(0);
}

void PlayTest::startGame() {
    if (!platform::mainWindow()) {
        openWindow(480, 640);
    }
    wait(1200);
    key(platform::key::kAction);
    ASSERT_EQ(screenId(), ScreenId::NewGame);
}

void PlayTest::startTutorial() {
    if (!platform::mainWindow()) {
        openWindow(480, 640);
    }
    wait(1200);
    ScreenManager::instance()->switchTo(ScreenId::Tutorial, ScreenId::Menu);
    headless->advance(0);
    ASSERT_EQ(screenId(), ScreenId::Tutorial);
}

void PlayTest::backToMenu() {
    if (game().phase != game::GamePhase::Paused) {
        key(platform::key::kRightSoftKey);
    }
    while (layout().number("pauseSelection") != 1) {
        key(platform::key::kDown);
    }
    key(platform::key::kAction);
    ASSERT_EQ(screenId(), ScreenId::Menu);
}

void PlayTest::tap(Point point) {
    press(point);
    release(point);
}

void PlayTest::press(Point point) {
    platform::postMouseInput(platform::message::kLeftButtonDown, point.x, point.y);
    headless->advance(0);
}

void PlayTest::release(Point point) {
    platform::postMouseInput(platform::message::kLeftButtonUp, point.x, point.y);
    headless->advance(0);
}

void PlayTest::key(std::uint32_t code) {
    keyDown(code);
    keyUp(code);
}

void PlayTest::keyDown(std::uint32_t code) {
    platform::postKeyInput(platform::message::kKeyDown, code);
    headless->advance(0);
}

void PlayTest::keyUp(std::uint32_t code) {
    platform::postKeyInput(platform::message::kKeyUp, code);
    headless->advance(0);
}

void PlayTest::wait(std::uint32_t milliseconds) {
    headless->advance(milliseconds);
}

void PlayTest::resize(int width, int height) {
    platform::resizeMainWindow(width, height);
    headless->advance(0);
}

void PlayTest::activate(bool active) {
    platform::postActivation(active, false);
    headless->advance(0);
}

game::GameState& PlayTest::game() const {
    return *game::GameState::instance();
}

std::optional<ScreenId> PlayTest::screenId() const {
    return ScreenManager::instance()->currentScreenId();
}

ReportedLayout PlayTest::layout() const {
    ReportedLayout reported;
    const auto* screen =
        dynamic_cast<const DescribesLayout*>(ScreenManager::instance()->currentScreen());
    if (screen == nullptr) {
        ADD_FAILURE() << "the current screen reports no layout";
        return reported;
    }
    LayoutRecorder recorder(reported);
    screen->describeLayout(recorder);
    return reported;
}

const platform::Bitmap& PlayTest::pixels() const {
    const platform::Bitmap* composed = platform::composedMainWindow();
    if (composed == nullptr) {
        ADD_FAILURE() << "no main window";
        static const auto none = platform::Bitmap::create(1, 1, 24);
        return *none;
    }
    return *composed;
}

platform::Pixel PlayTest::pixel(Point point) const {
    return pixels().pixel(point.x, point.y) & 0xFFFFFFu;
}

int PlayTest::playedDifference(int slot) const {
    return game().differenceOrder[static_cast<std::size_t>(slot)];
}

gfx::Rect PlayTest::shownRect(int slot, int copy) const {
    const ReportedLayout l = layout();
    const game::Difference& d =
        game().differences[static_cast<std::size_t>(playedDifference(slot))];
    const int shownWidth = l.number("shownWidth");
    const int shownHeight = l.number("shownHeight");
    const int sourceWidth = l.number("sourceWidth");
    const int sourceHeight = l.number("sourceHeight");
    const int top = copy == 0 ? l.number("pictureTop")
                              : l.number("clientHeight") - l.number("pictureTop") - shownHeight;
    return {l.number("pictureLeft") + d.x * shownWidth / sourceWidth,
            top + d.y * shownHeight / sourceHeight, d.width * shownWidth / sourceWidth,
            d.height * shownHeight / sourceHeight};
}

Point PlayTest::centreOf(int slot, int copy) const {
    const gfx::Rect rect = shownRect(slot, copy);
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void PlayTest::find(int slot) {
    tap(centreOf(slot));
}

Point PlayTest::emptyPlace() const {
    const ReportedLayout l = layout();
    const int left = l.number("pictureLeft");
    const int top = l.number("pictureTop");
    for (int y = top + l.number("shownHeight") - 8; y > top; y -= 4) {
        for (int x = left + l.number("shownWidth") - 8; x > left; x -= 4) {
            bool clear = true;
            for (int slot = 0; slot < 5 && clear; ++slot) {
                const gfx::Rect r = shownRect(slot, 0);
                clear =
                    x < r.x - 6 || x >= r.x + r.width + 6 || y < r.y - 6 || y >= r.y + r.height + 6;
            }
            if (clear) {
                return {x, y};
            }
        }
    }
    ADD_FAILURE() << "no empty place on the top copy";
    return {};
}

void PlayTest::waitForPrompt() {
    for (int step = 0; step < 100 && !layout().flag("promptAnimation"); ++step) {
        wait(50);
    }
    ASSERT_TRUE(layout().flag("promptAnimation"));
}

}  // namespace screens::testing
