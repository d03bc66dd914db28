#pragma once

#include <cstdint>
#include <vector>

#include "../game_window_fixture.h"
#include "game/game_state.h"
#include "gfx/rect.h"

namespace screens::testing {

struct Point {
    int x = 0;
    int y = 0;
};

// The whole game in a headless window, with a test pack as "classic"
// (three levels of 240 x 155 with seven differences, five of them played)
// and "big" (one level of 960 x 620 with six), driven
// only by input and the virtual clock. Every paint's area is written down.
class PlayTest : public GameWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // As a player starts a game from the main menu, once its title has run:
    // its first entry, and the tutorial, its second.
    void startGame();
    void startTutorial();
    // The pause menu's main-menu item, by keys.
    void backToMenu();

    using GameWindowTest::tap;
    void tap(Point point) { tap(point.x, point.y); }
    void press(Point point) { down(point.x, point.y); }
    void release(Point point) { up(point.x, point.y); }
    void activate(bool active);

    game::GameState& game() const;
    int number(const char* name) const { return layout().ints.at(name); }
    bool flag(const char* name) const { return layout().bools.at(name); }
    gfx::Rect rect(const char* name) const { return layout().rects.at(name); }
    std::vector<bool> flags(const char* name) const { return layout().flagLists.at(name); }
    std::uint32_t colourAt(Point point) const { return rgb(pixel(point.x, point.y)); }

    // The difference played in a slot (0 to 4) and its displayed rectangle
    // on a copy (0 top, 1 bottom), as the test works it out from the layout.
    int playedDifference(int slot) const;
    gfx::Rect shownRect(int slot, int copy) const;
    Point centreOf(int slot, int copy = 0) const;
    // Taps the slot's difference on the top copy.
    void find(int slot);
    // A point on the top copy that lies in no played difference.
    Point emptyPlace() const;
    // Waits until the level-over panel's prompt blinks.
    void waitForPrompt();

    // The areas the window was asked to paint, in order.
    std::vector<gfx::Rect> paints;
};

}  // namespace screens::testing
