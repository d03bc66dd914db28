/*
 * Tests a soft key bar built from a menu resource for a 240 by 320 main window. The bar docks
 * along the window's bottom and turns key presses and taps on its buttons into command messages to
 * that window. MenuModule supplies the menu templates, and the SoftKeyBar fixture makes the window
 * and both menus. commands() lets posted input be handled, then collects the commands sent since
 * its last call.
 */
#include "platform/shell/soft_key_bar.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/backend/input_events.h"
#include "platform/resources/menu_template.h"
#include "platform/resources/module.h"
#include "platform/window/screen_metrics.h"
#include "window_test_fixture.h"

namespace platform {
namespace {

// A module holding menu templates, by id.
class MenuModule : public Module {
public:
    void addMenu(std::uint16_t id, const std::vector<MenuItem>& items) {
        menus_[id] = makeMenuTemplate(items);
    }
    // Data comes back only for the menu type and a stored id, so an unknown id such as 55 finds no
    // menu.
    std::optional<std::span<const std::uint8_t>> find(const ResourceType& type,
                                                      std::uint16_t id) const override {
        const auto found = menus_.find(id);
        if (type.number != resource_type::kMenu || found == menus_.end()) {
            return std::nullopt;
        }
        return std::span<const std::uint8_t>(found->second);
    }
    std::optional<std::span<const std::uint8_t>> findImage(std::uint16_t) const override {
        return std::nullopt;
    }

private:
    std::map<std::uint16_t, std::vector<std::uint8_t>> menus_;
};

class SoftKeyBar : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        main = makeWindow(style::kVisible, 240, 320);
        // Menu 102 gives two buttons with commands 2 and 40001. Menu 7 has a single item with
        // command 9, for the one-button case.
        module.addMenu(102, {{u"Done", 2, false, 0}, {u"Website", 40001, false, 0}});
        module.addMenu(7, {{u"Only", 9, false, 0}});
    }

    WindowHandle createBar(std::uint16_t menuId = 102) {
        return createSoftKeyBar(
            {main, soft_key_bar::kFromMenuResource | soft_key_bar::kNoInputPanelButton, menuId,
             &module});
    }

    // The commands the main window has received since the last call.
    std::vector<WParam> commands() {
        // Advancing by zero lets the posted input be handled before the log is read. Every command
        // must reach the main window with an lParam of 0, and clearing the log makes each call
        // report only new commands.
        headless->advance(0);
        std::vector<WParam> result;
        for (const Received& r : receivedOf(message::kCommand)) {
            EXPECT_EQ(r.window, main);
            EXPECT_EQ(r.lParam, 0);
            result.push_back(r.wParam);
        }
        received().clear();
        return result;
    }

    WindowHandle main;
    MenuModule module;
};

TEST_F(SoftKeyBar, DocksBelowTheMainWindowAndDrawsItsTwoButtons) {
    const WindowHandle bar = createBar();
    ASSERT_TRUE(bar);
    EXPECT_EQ(dockedWindow(), bar);
    // The bar is 26 pixels high, taken from the bottom of the 320-pixel window. The main client
    // area shrinks to 294 and returns to 320 once the bar is destroyed.
    EXPECT_EQ(windowRect(bar), (EdgeRect{0, 294, 240, 320}));
    EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, 240, 294}));
    // Never what a second copy raises or a closing program cancels.
    EXPECT_EQ(windowExtendedStyle(bar) & style::kExtendedNoActivate, style::kExtendedNoActivate);
    EXPECT_EQ(windowOwner(bar), main);

    headless->advance(0);
    const Bitmap& desktop = *composedMainWindow();
    // Each half shows a label in a colour other than the bar's own.
    for (const auto& [left, right] : {std::pair{0, 120}, std::pair{121, 240}}) {
        int labelPixels = 0;
        for (int y = 296; y < 320; ++y) {
            for (int x = left + 2; x < right; ++x) {
                labelPixels += desktop.pixel(x, y) != desktop.pixel(left + 2, 318) ? 1 : 0;
            }
        }
        EXPECT_GT(labelPixels, 20) << left;
    }
    destroyWindow(bar);
    EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, 240, 320}));
}

TEST_F(SoftKeyBar, ReleasingAPressedButtonSendsItsCommand) {
    ASSERT_TRUE(createBar());
    headless->advance(0);
    received().clear();
    struct Step {
        std::uint32_t message;
        int x;  // a point of the desktop window, or the key
        int y;
    };
    // A key step keeps the key code in x and -1 in y, which is how the replay loop tells it from a
    // mouse step.
    const auto key = [](std::uint32_t message, std::uint32_t code) {
        return Step{message, static_cast<int>(code), -1};
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<WParam> commands;
    };
    // A command needs a press and a release on the same button. A lone release, down on one soft
    // key and up on the other, a release on the other half, or a drag off the bar send nothing. A
    // release elsewhere inside the pressed half still counts.
    const Case cases[] = {
        {"F1",
         {key(message::kKeyDown, key::kLeftSoftKey), key(message::kKeyUp, key::kLeftSoftKey)},
         {2}},
        {"F2",
         {key(message::kKeyDown, key::kRightSoftKey), key(message::kKeyUp, key::kRightSoftKey)},
         {40001}},
        {"a release alone", {key(message::kKeyUp, key::kLeftSoftKey)}, {}},
        {"F1 pressed, F2 released",
         {key(message::kKeyDown, key::kLeftSoftKey), key(message::kKeyUp, key::kRightSoftKey)},
         {}},
        {"a tap on the right",
         {{message::kLeftButtonDown, 200, 300}, {message::kLeftButtonUp, 200, 310}},
         {40001}},
        {"a tap on the left",
         {{message::kLeftButtonDown, 10, 300}, {message::kLeftButtonUp, 110, 319}},
         {2}},
        {"pressed left, released right",
         {{message::kLeftButtonDown, 10, 300}, {message::kLeftButtonUp, 200, 300}},
         {}},
        {"pressed, dragged off the bar",
         {{message::kLeftButtonDown, 10, 300},
          {message::kMouseMove, 10, 100},
          {message::kLeftButtonUp, 10, 100}},
         {}},
    };
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            if (step.y < 0) {
                postKeyInput(step.message, static_cast<std::uint32_t>(step.x));
            } else {
                postMouseInput(step.message, step.x, step.y);
            }
        }
        EXPECT_EQ(commands(), c.commands) << c.what;
    }
}

TEST_F(SoftKeyBar, APressedButtonShowsPressedUntilReleased) {
    ASSERT_TRUE(createBar());
    headless->advance(0);
    // (4, 316) lies in the left button and (236, 316) in the right, so only the pressed side may
    // change colour, and it goes back to idle on release.
    const Pixel idle = composedMainWindow()->pixel(4, 316);
    postKeyInput(message::kKeyDown, key::kLeftSoftKey);
    headless->advance(0);
    EXPECT_NE(composedMainWindow()->pixel(4, 316), idle);
    EXPECT_EQ(composedMainWindow()->pixel(236, 316), idle);
    postKeyInput(message::kKeyUp, key::kLeftSoftKey);
    headless->advance(0);
    EXPECT_EQ(composedMainWindow()->pixel(4, 316), idle);
}

TEST_F(SoftKeyBar, AOneItemMenuMakesOneButtonAndF2DoesNothing) {
    ASSERT_TRUE(createBar(7));
    headless->advance(0);
    received().clear();
    // With one item the right soft key sends nothing, but a tap at x = 230 still hits the single
    // button, so the only command is 9.
    postKeyInput(message::kKeyDown, key::kRightSoftKey);
    postKeyInput(message::kKeyUp, key::kRightSoftKey);
    postMouseInput(message::kLeftButtonDown, 230, 300);
    postMouseInput(message::kLeftButtonUp, 230, 300);
    EXPECT_EQ(commands(), (std::vector<WParam>{9}));
}

TEST_F(SoftKeyBar, IsNotMadeWithoutItsMenuForAnotherWindowOrTwice) {
    // Id 55 is in neither menu, a null module gives no menu, and a child window is refused as
    // owner. None of these may dock a bar or shrink the main window.
    EXPECT_FALSE(createBar(55));
    EXPECT_FALSE(createSoftKeyBar({main, soft_key_bar::kFromMenuResource, 102, nullptr}));
    const WindowHandle child = makeWindow(style::kVisible, 10, 10, main);
    EXPECT_FALSE(createSoftKeyBar({child, soft_key_bar::kFromMenuResource, 102, &module}));
    EXPECT_FALSE(dockedWindow());
    EXPECT_EQ(clientRect(main), (EdgeRect{0, 0, 240, 320}));
    ASSERT_TRUE(createBar());
    // A second bar for the same main window is refused while the first exists.
    EXPECT_FALSE(createBar());
}

}  // namespace
}  // namespace platform
