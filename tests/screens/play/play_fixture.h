#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "gfx/rect.h"
#include "platform/backend/headless_backend.h"
#include "platform/raster/bitmap.h"
#include "screens/screen_id.h"
#include "tests/support/test_pack.h"

namespace screens::testing {

// The play screen's layout as state reports it, field by field.
struct ReportedLayout {
    std::map<std::string, int, std::less<>> numbers;
    std::map<std::string, bool, std::less<>> flags;
    std::map<std::string, std::string, std::less<>> texts;
    std::map<std::string, gfx::Rect, std::less<>> rects;
    std::map<std::string, std::vector<bool>, std::less<>> lists;

    int number(const std::string& name) const;
    bool flag(const std::string& name) const;
    const std::string& text(const std::string& name) const;
    gfx::Rect rect(const std::string& name) const;
    const std::vector<bool>& list(const std::string& name) const;
};

struct Point {
    int x = 0;
    int y = 0;
};

// The whole game on the headless backend, in this process: the program's
// window procedure, screens and game state, with the test pack as "classic"
// (three levels of 240 x 155 with 5, 6 and 7 differences) and "big" (one
// level of 960 x 620). It is driven only by input and the virtual clock.
class PlayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // The game as it starts: a window of that size on the menu.
    void openWindow(int width, int height);
    // As a player starts a game from the main menu: its first entry, once
    // the title has run.
    void startGame();
    // The tutorial entry of the menu.
    void startTutorial();
    // The pause menu's main-menu item, by keys.
    void backToMenu();

    void tap(Point point);
    void press(Point point);
    void release(Point point);
    void key(std::uint32_t code);
    void keyDown(std::uint32_t code);
    void keyUp(std::uint32_t code);
    void wait(std::uint32_t milliseconds);
    void resize(int width, int height);
    void activate(bool active);

    game::GameState& game() const;
    std::optional<ScreenId> screenId() const;
    ReportedLayout layout() const;
    const platform::Bitmap& pixels() const;
    platform::Pixel pixel(Point point) const;

    // The difference played in a slot (0 to 4) and its displayed rectangle
    // on a copy (0 top, 1 bottom), as the test works it out from the layout.
    int playedDifference(int slot) const;
    gfx::Rect shownRect(int slot, int copy) const;
    Point centreOf(int slot, int copy = 0) const;
    // Taps the slot's difference on the top copy.
    void find(int slot);
    // A point on the top copy that lies in no played difference.
    Point emptyPlace() const;
    // Leaves the level with its title and prompt done: the panel is up.
    void waitForPrompt();

    // Paint areas the window was asked to paint, in order.
    std::vector<gfx::Rect> paints;
    platform::HeadlessBackend* headless = nullptr;
    std::filesystem::path settings;

private:
    test_support::TemporaryFolder folder_;
};

}  // namespace screens::testing
