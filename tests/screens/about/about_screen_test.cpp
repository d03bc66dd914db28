/*
 * Drives the real AboutScreen through ScreenManager on a headless 240 by 320 device, with every
 * other screen replaced by a RecordingScreen that writes into log. shellProcedure plays the
 * program's window procedure and turns size, paint, command and notify messages into calls on the
 * current screen. Each test builds a test pack and starts the game with startGame, then opens the
 * page with openAbout. It then reads the screen's layout fields, the composed pixels, window state
 * or the addresses the browser recorder caught. Posted keys and taps take effect only when the
 * headless clock is advanced.
 */
#include "screens/about/about_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "../recording_screen.h"
#include "game/game_state.h"
#include "platform/backend/headless_backend.h"
#include "platform/backend/input_events.h"
#include "platform/html/html_view.h"
#include "platform/settings/settings_store.h"
#include "platform/shell/device.h"
#include "platform/shell/full_screen.h"
#include "platform/shell/language.h"
#include "platform/window/presentation.h"
#include "platform/window/screen_metrics.h"
#include "screens/screen_manager.h"
#include "tests/support/browser_recorder.h"
#include "tests/support/test_pack.h"
#include "tools/pack/pack_builder.h"

namespace screens {
namespace {

// Hands the messages to the current screen as the program's window does.
platform::LResult shellProcedure(platform::WindowHandle window, std::uint32_t id,
                                 platform::WParam wParam, platform::LParam lParam) {
    Screen* screen = ScreenManager::instance()->currentScreen();
    switch (id) {
        case platform::message::kSize: {
            // Width is in the low 16 bits of lParam and height in the next 16; a size with either
            // one zero is not passed on.
            const int width = static_cast<int>(lParam & 0xFFFF);
            const int height = static_cast<int>((lParam >> 16) & 0xFFFF);
            if (screen != nullptr && width != 0 && height != 0) {
                screen->onSize(width, height);
            }
            return 1;
        }
        case platform::message::kPaint: {
            platform::PaintSession session;
            if (platform::beginPaint(window, session)) {
                gfx::DrawContext context(session.context);
                const auto& a = session.area;
                if (screen != nullptr) {
                    // The paint area arrives as edges and goes to the screen as position and size,
                    // so {10, 20, 50, 60} becomes x 10, y 20, width 40, height 40.
                    screen->onPaint(context, {a.left, a.top, a.right - a.left, a.bottom - a.top});
                }
                platform::endPaint(window, session);
            }
            return 1;
        }
        case platform::message::kCommand:
            if (screen != nullptr) {
                // The command id is the low 16 bits of wParam, and lParam holds the handle of the
                // control that sent it.
                screen->onCommand(static_cast<int>(wParam & 0xFFFF),
                                  platform::WindowHandle{static_cast<std::uint32_t>(lParam)});
            }
            return 0;
        case platform::message::kNotify:
            if (screen == nullptr) {
                return 1;
            }
            // The result is inverted: a nonzero answer from onNotify returns 0, and a zero answer
            // returns 1.
            return screen->onNotify(
                       static_cast<int>(wParam),
                       reinterpret_cast<const platform::NotificationHeader*>(lParam)) != 0
                       ? 0
                       : 1;
        default:
            return platform::defaultWindowProcedure(window, id, wParam, lParam);
    }
}

// The about page's layout fields by name.
class Layout : public LayoutFields {
public:
    void add(std::string_view name, int value) override { ints[std::string(name)] = value; }
    // Booleans are stored as 0 or 1 among the ints, and tests read them through ints.at.
    void add(std::string_view name, bool value) override { ints[std::string(name)] = value; }
    void add(std::string_view name, std::string_view value) override {
        texts[std::string(name)] = std::string(value);
    }
    void add(std::string_view name, const gfx::Rect& value) override {
        rects[std::string(name)] = value;
    }
    void add(std::string_view name, std::span<const std::string> values) override {
        lists[std::string(name)].assign(values.begin(), values.end());
    }
    // Lists of booleans are not kept.
    void add(std::string_view, std::span<const bool>) override {}

    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
    std::map<std::string, gfx::Rect> rects;
    std::map<std::string, std::vector<std::string>> lists;
};

// The fixed opening of every about page; tests compare the "page" text against it followed by the
// credits.
const std::string kPageStart =
    "<html><body bgcolor=\"#CEFF9C\" text=\"#669538\"></body><p><b "
    "style='font-size:120%;'>Tandrel</b>, a game by <a href=\"www.varnoth.example\">Varnoth</a>. "
    "If you like it, we would be glad to hear from you: write to <a "
    "href=\"mailto:games@varnoth.example\">games@varnoth.example</a>.</p><p>You can download "
    "additional pack on our web site !</p>";

class AboutScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::resetWindowSystem();
        platform::resetFullScreenMode();
        auto backend = std::make_unique<platform::HeadlessBackend>();
        headless = backend.get();
        platform::installBackend(std::move(backend));
        // The screen size is set before any window is created.
        platform::setScreenSize({240, 320});
        platform::setProgramFolder(folder.path() / "program");
        platform::setSettingsFolder(folder.path() / "config");
        platform::setDeviceType(u"PocketPC");
        ASSERT_TRUE(platform::loadLanguageModuleFrom(TANDREL_PROGRAM_DIR));
        log.clear();
    }

    void TearDown() override {
        // The screens and the game state are destroyed while the window system and backend they
        // used are still in place.
        ScreenManager::destroy();
        game::GameState::destroyInstance();
        platform::resetWindowSystem();
        platform::installBackend(nullptr);
        platform::setSettingsFolder({});
        platform::resetFullScreenMode();
    }

    // The game opens the test pack as its classic pack, with or without credits.
    void startGame(bool credited = true, int levels = 3) {
        const auto packs = folder.path() / "program" / "pack";
        std::filesystem::create_directories(packs);
        test_support::TestPackOptions options;
        // The pack gets levels levels, each with five differences.
        options.differencesPerLevel.assign(static_cast<std::size_t>(levels), 5);
        auto manifest = test_support::testPackManifest(options);
        if (!credited) {
            for (auto& level : manifest.levels) {
                level.credit.reset();
            }
        }
        pack_tool::buildPackFile(
            test_support::writeTestPackSources(folder.path() / "sources", manifest),
            packs / "classic.pac");
        // The game state is rebuilt so it opens the pack just written.
        game::GameState::destroyInstance();
        ASSERT_NE(game::GameState::instance(), nullptr);
        ASSERT_TRUE(platform::registerWindowClass("shell", shellProcedure));
        platform::WindowDescription description;
        description.className = "shell";
        description.style = platform::style::kVisible;
        description.width = 240;
        description.height = 320;
        window = platform::createWindow(description);
        ASSERT_TRUE(window);
        ScreenManager::destroy();
        manager = ScreenManager::instance();
        manager->setWindow(window);
        // Only the about page is real; every other id becomes a RecordingScreen that logs under
        // that id's number.
        manager->setScreenFactory([this](ScreenId id) -> std::unique_ptr<Screen> {
            if (id == ScreenId::About) {
                return std::make_unique<AboutScreen>();
            }
            return std::make_unique<RecordingScreen>(log, static_cast<int>(id));
        });
        manager->switchTo(ScreenId::Menu, ScreenId::Menu);
    }

    void openAbout(ScreenId returnScreen = ScreenId::Menu) {
        manager->switchTo(ScreenId::About, returnScreen);
        // Advancing runs the messages the switch produced, so the page is laid out and drawn
        // before any check.
        headless->advance(0);
        ASSERT_EQ(manager->currentScreenId(), ScreenId::About);
    }

    Layout layout() const {
        Layout fields;
        // The reference cast throws std::bad_cast if the current screen does not describe its
        // layout.
        dynamic_cast<const DescribesLayout&>(*manager->currentScreen()).describeLayout(fields);
        return fields;
    }

    platform::WindowHandle view() const {
        return platform::childWindow(window, AboutScreen::kHtmlViewId);
    }

    void tap(int x, int y) {
        platform::postMouseInput(platform::message::kLeftButtonDown, x, y);
        platform::postMouseInput(platform::message::kLeftButtonUp, x, y);
        headless->advance(0);
    }

    void key(std::uint32_t code) {
        platform::postKeyInput(platform::message::kKeyDown, code);
        platform::postKeyInput(platform::message::kKeyUp, code);
        headless->advance(0);
    }

    // Taps the first link of the page with that target, scrolling it into view.
    void tapLink(const std::u16string& target) {
        const gfx::Rect shown = layout().rects.at("htmlView");
        key(platform::key::kHome);
        for (int page = 0; page < 100; ++page) {
            for (const platform::HtmlLink& link : platform::htmlViewLinks(view())) {
                // Link boxes are in view coordinates; a link is tapped only when it lies wholly
                // inside the shown height, at its centre moved by the view's position.
                if (link.target == target && link.box.top >= 0 && link.box.bottom <= shown.height) {
                    tap(shown.x + (link.box.left + link.box.right) / 2,
                        shown.y + (link.box.top + link.box.bottom) / 2);
                    return;
                }
            }
            // Up to 100 pages are tried before the test is failed.
            key(platform::key::kPageDown);
        }
        ADD_FAILURE() << "the page has no such link";
    }

    test_support::TemporaryFolder folder;
    platform::HeadlessBackend* headless = nullptr;
    platform::WindowHandle window;
    ScreenManager* manager = nullptr;
    std::vector<std::string> log;
};

TEST_F(AboutScreenTest, ThePageIsSentWithTheOpenPacksCredits) {
    startGame();
    openAbout();
    std::string items;
    for (int k = 0; k < 3; ++k) {
        items += "<li><b>Bands " + std::to_string(k) +
                 "</b> by Test suite. Licence: <a "
                 "href=\"https://creativecommons.org/publicdomain/zero/1.0/\">CC0</a>. Source: "
                 "generated.</li>";
    }
    EXPECT_EQ(layout().texts.at("page"),
              kPageStart +
                  "<p><b><u>Credits:</u></b></br>The photographs of this pack are the work of the "
                  "people named below. Each is used under the licence given with it; tap a "
                  "licence to read it.</p><p>Photographs used:<ul>" +
                  items + "</ul></html>");
    // The credits make the content taller than the view, so the page scrolls.
    EXPECT_GT(layout().ints.at("htmlViewContentHeight"), layout().rects.at("htmlView").height);
}

TEST_F(AboutScreenTest, APackWithoutCreditsGivesAPageWithoutACreditsList) {
    startGame(false);
    openAbout();
    EXPECT_EQ(layout().texts.at("page"), kPageStart + "</html>");
    EXPECT_GT(layout().ints.at("htmlViewContentHeight"), 0);
}

TEST_F(AboutScreenTest, ShowsTheSoftKeyBarWhileOpenAndGivesTheWindowBackWhenLeft) {
    startGame();
    openAbout();
    const Layout shown = layout();
    // At 240 by 320 the bar takes the bottom 26 rows, and the page keeps 294.
    EXPECT_EQ(shown.rects.at("menuBar"), (gfx::Rect{0, 294, 240, 26}));
    EXPECT_EQ(shown.ints.at("width"), 240);
    EXPECT_EQ(shown.ints.at("height"), 294);
    // Every full-screen option is off while the page is open; leaving restores {true, true,
    // false}.
    EXPECT_EQ(platform::fullScreenMode(), (platform::FullScreenMode{false, false, false}));
    EXPECT_EQ(platform::focusedWindow(), view());

    // The logo, heading and address are drawn over pale pink, the view framed in dark green.
    const platform::Bitmap& desktop = *platform::composedMainWindow();
    const gfx::Rect frame = shown.rects.at("htmlView");
    EXPECT_EQ(desktop.pixel(2, 2), 0xFFFFDBFFu);
    for (const auto& [x, y] :
         {std::pair{0, frame.y - 1}, std::pair{239, frame.y + 20}, std::pair{100, frame.y - 1},
          std::pair{100, 293}, std::pair{0, 293}}) {
        EXPECT_EQ(desktop.pixel(x, y), 0xFF669538u) << x << "," << y;
    }
    EXPECT_EQ(desktop.pixel(frame.x, frame.y), 0xFFCEFF9Cu);
    const gfx::Rect address = shown.rects.at("addressRect");
    int blue = 0;
    for (int y = address.y; y < address.y + address.height; ++y) {
        for (int x = address.x; x < address.x + address.width; ++x) {
            blue += desktop.pixel(x, y) == 0xFF0000FFu ? 1 : 0;
        }
    }
    // More than 20 pixels of the address area are drawn in link blue.
    EXPECT_GT(blue, 20);

    manager->switchTo(ScreenId::Menu, ScreenId::Menu);
    // Leaving removes the docked bar and the view and gives the window back its full size and the
    // focus.
    EXPECT_FALSE(platform::dockedWindow());
    EXPECT_FALSE(view());
    EXPECT_EQ(platform::clientRect(window), (platform::EdgeRect{0, 0, 240, 320}));
    EXPECT_EQ(platform::focusedWindow(), window);
    EXPECT_EQ(platform::fullScreenMode(), (platform::FullScreenMode{true, true, false}));
    // The menu's last act is a paint of the whole 240 by 320 window.
    EXPECT_EQ(log.back(), "0 onPaint 0 0 240 320 unowned");
}

TEST_F(AboutScreenTest, DoneReturnsToWhereThePageWasOpenedFrom) {
    startGame();
    struct Way {
        const char* name;
        std::function<void()> press;
    };
    // (60, 310) is inside the bar, which spans rows 294 to 319, at the left soft key.
    const Way ways[] = {
        {"F1", [this] { key(platform::key::kLeftSoftKey); }},
        {"a tap on the left soft key", [this] { tap(60, 310); }},
        {"command 2",
         [this] { manager->currentScreen()->onCommand(AboutScreen::kDoneCommand, {}); }},
    };
    for (const Way& way : ways) {
        for (const ScreenId back : {ScreenId::Menu, ScreenId::ResumeGame, ScreenId::Tutorial}) {
            openAbout(back);
            EXPECT_EQ(layout().ints.at("returnScreen"), static_cast<int>(back));
            log.clear();
            way.press();
            EXPECT_EQ(manager->currentScreenId(), back) << way.name;
            ASSERT_FALSE(log.empty());
            // The first log entry is the construction of the screen that the page returns to,
            // named by its id.
            EXPECT_EQ(log.front(), std::to_string(static_cast<int>(back)) + " construct");
            if (back != ScreenId::Menu) {
                // Returning to a game screen sets the game's tutorial flag to match the screen.
                EXPECT_EQ(game::GameState::instance()->tutorial, back == ScreenId::Tutorial);
            }
        }
    }
}

TEST_F(AboutScreenTest, WebsiteAndTappedLinksOpenTheBrowserAndThePageStays) {
    test_support::BrowserRecorder browser;
    startGame();
    openAbout();
    const platform::WindowHandle shownView = view();
    // The right soft key opens the website address.
    key(platform::key::kRightSoftKey);
    EXPECT_EQ(browser.nextAddress(), "https://www.varnoth.example");

    tapLink(u"www.varnoth.example");
    EXPECT_EQ(browser.nextAddress(), "https://www.varnoth.example");
    tapLink(u"mailto:games@varnoth.example");
    EXPECT_EQ(browser.nextAddress(), "mailto:games@varnoth.example");
    tapLink(u"https://creativecommons.org/publicdomain/zero/1.0/");
    EXPECT_EQ(browser.nextAddress(), "https://creativecommons.org/publicdomain/zero/1.0/");

    EXPECT_EQ(manager->currentScreenId(), ScreenId::About);
    EXPECT_EQ(view(), shownView);
    EXPECT_TRUE(platform::isWindowVisible(shownView));
    EXPECT_EQ(layout().texts.at("page").substr(0, kPageStart.size()), kPageStart);
}

TEST_F(AboutScreenTest, ASizeChangeMovesTheViewWithoutFillingItAgain) {
    // Twelve credited levels make the page long enough to scroll.
    startGame(true, 12);
    openAbout();
    key(platform::key::kPageDown);
    const Layout before = layout();
    const platform::WindowHandle shownView = view();
    ASSERT_GT(before.ints.at("htmlViewScrollY"), 0);

    // Taller at the same width: the same layout, scrolled as before.
    platform::resizeMainWindow(240, 360);
    headless->advance(0);
    const Layout taller = layout();
    EXPECT_EQ(view(), shownView);
    // The window grew by 40 rows and the view by the same 40, while the content and the scroll
    // position stay as they were.
    EXPECT_EQ(taller.rects.at("htmlView").height, before.rects.at("htmlView").height + 40);
    EXPECT_EQ(taller.ints.at("htmlViewContentHeight"), before.ints.at("htmlViewContentHeight"));
    EXPECT_EQ(taller.ints.at("htmlViewScrollY"), before.ints.at("htmlViewScrollY"));

    // Wider: laid out again, scrolled as far as the page still allows.
    platform::resizeMainWindow(480, 640);
    headless->advance(0);
    const Layout after = layout();
    EXPECT_EQ(view(), shownView);
    EXPECT_EQ(after.texts.at("page"), before.texts.at("page"));
    const int stillScrollable =
        after.ints.at("htmlViewContentHeight") - after.rects.at("htmlView").height;
    // If the scroll had been 300 and the wider page scrolls only 200, the expected position is
    // 200.
    EXPECT_EQ(after.ints.at("htmlViewScrollY"),
              std::clamp(before.ints.at("htmlViewScrollY"), 0, std::max(0, stillScrollable)));
    EXPECT_EQ(after.ints.at("width"), 480);
    EXPECT_EQ(after.ints.at("height"), 640 - 52);
    EXPECT_EQ(after.rects.at("menuBar"), (gfx::Rect{0, 588, 480, 52}));
    const gfx::Rect heading = after.rects.at("headingRect");
    const gfx::Rect address = after.rects.at("addressRect");
    EXPECT_NEAR(heading.x + heading.width / 2, 240, 1);
    EXPECT_NEAR(address.x + address.width / 2, 240, 1);
    const gfx::Rect shown = after.rects.at("htmlView");
    const int top = after.rects.at("logo").height + heading.height + address.height;
    // At 480 wide the view sits one pixel inside the frame on each side, 478 wide, 13 rows below
    // the logo, heading and address, and ends 1 row above the bar at 588.
    EXPECT_EQ(shown, (gfx::Rect{1, top + 13, 478, 588 - top - 14}));
    EXPECT_EQ(after.ints.at("htmlViewContentWidth"), 478);
}

TEST_F(AboutScreenTest, AHeadingThatWrapsMovesEverythingBelowItDown) {
    startGame();
    openAbout();
    const Layout wide = layout();
    platform::resizeMainWindow(100, 320);
    headless->advance(0);
    const Layout narrow = layout();
    const int extra = narrow.rects.at("headingRect").height - wide.rects.at("headingRect").height;
    // extra is how much taller the two-line heading is; the address and the view must move down by
    // exactly that amount.
    ASSERT_GT(extra, 8) << "the heading should take two lines at this width";
    EXPECT_EQ(narrow.rects.at("addressRect").y, wide.rects.at("addressRect").y + extra);
    EXPECT_EQ(narrow.rects.at("htmlView").y, wide.rects.at("htmlView").y + extra);
    const int line = narrow.rects.at("htmlView").y - 1;
    // The row above the view is the green frame, and the row extra rows higher, where the frame
    // used to be, now shows pale pink.
    EXPECT_EQ(platform::composedMainWindow()->pixel(50, line), 0xFF669538u);
    EXPECT_EQ(platform::composedMainWindow()->pixel(50, line - extra), 0xFFFFDBFFu);
}

}  // namespace
}  // namespace screens
