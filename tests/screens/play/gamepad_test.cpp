#include <SDL.h>

#include "platform/backend/controller_input.h"
#include "platform/shell/device.h"
#include "platform/window/window_system.h"
#include "play_fixture.h"

namespace screens::testing {
namespace {

// The game played with a gamepad: a virtual one that SDL takes for a real
// game controller, whose events go through the backend's controller input
// while the game runs on the virtual clock.
class GamepadTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6,
                                                    SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        joystick_ = SDL_JoystickOpen(index);
        ASSERT_NE(joystick_, nullptr) << SDL_GetError();
        joystickIndex_ = index;
        pump();
    }

    void TearDown() override {
        if (joystick_ != nullptr) {
            SDL_JoystickClose(joystick_);
            SDL_JoystickDetachVirtual(joystickIndex_);
            pump();
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        platform::setGamepadInUse(false);
        PlayTest::TearDown();
    }

    // Hands what SDL has seen of the gamepad to the controller input, and
    // lets the game handle what that posted.
    void pump() {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            input_.handle(event, headless->now());
        }
        headless->advance(0);
    }

    void hold(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 1);
        pump();
    }
    void letGo(SDL_GameControllerButton button) {
        SDL_JoystickSetVirtualButton(joystick_, button, 0);
        pump();
    }
    void push(SDL_GameControllerButton button) {
        hold(button);
        letGo(button);
    }
    // Lets time pass with whatever is held, repeating as the backend does.
    void waitHolding(std::uint32_t milliseconds) {
        for (std::uint32_t passed = 0; passed < milliseconds; passed += 10) {
            wait(10);
            input_.repeatDue(headless->now());
            pump();
        }
    }

    Point cursorCentre() const {
        const gfx::Rect cursor = rect("cursor");
        return {cursor.x + cursor.width / 2, cursor.y + cursor.height / 2};
    }

    // Moves the cursor's centre into the rectangle with the D-pad: held while
    // far away, pushed once at a time when close.
    void aimAt(const gfx::Rect& target) {
        const auto axis = [&](auto centre, int low, int size, SDL_GameControllerButton less,
                              SDL_GameControllerButton more) {
            for (int turn = 0; turn < 400; ++turn) {
                const int at = centre();
                if (at >= low + 2 && at < low + size - 2) {
                    return;
                }
                const SDL_GameControllerButton button = at < low + 2 ? more : less;
                const int distance = at < low + 2 ? low + size / 2 - at : at - (low + size / 2);
                if (distance > 24) {
                    hold(button);
                    for (int step = 0; step < 200 && std::abs(centre() - (low + size / 2)) > 16;
                         ++step) {
                        waitHolding(10);
                    }
                    letGo(button);
                } else {
                    push(button);
                }
            }
            ADD_FAILURE() << "the cursor never reached the difference";
        };
        axis([&] { return cursorCentre().x; }, target.x, target.width,
             SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        axis([&] { return cursorCentre().y; }, target.y, target.height,
             SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    }

    platform::ControllerInput input_;
    SDL_Joystick* joystick_ = nullptr;
    int joystickIndex_ = -1;
};

// From the main menu to the second level with nothing but the gamepad: the
// D-pad chooses the menu's entry and aims, A takes the entry and finds, and
// after the won level A goes on.
TEST_F(GamepadTest, PlaysAWholeLevel) {
    open(480, 640);
    waitForTitle();
    push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(layout().ints.at("selection"), 1);
    push(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(layout().ints.at("selection"), 0);
    push(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(currentScreen(), ScreenId::NewGame);
    ASSERT_TRUE(platform::aimsWithCursor());

    for (int slot = 0; slot < 5; ++slot) {
        aimAt(shownRect(slot, slot % 2));
        push(SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(game().found[static_cast<std::size_t>(playedDifference(slot))]) << slot;
        EXPECT_EQ(game().phase, game::GamePhase::Playing) << "A finds; it does not pause";
    }
    waitForPrompt();
    push(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(game().levelsCompleted, 1);
    EXPECT_EQ(game().phase, game::GamePhase::Playing);
    EXPECT_EQ(game().levelFinds, 0);
}

// The shoulders are the soft keys (hint, pause menu), the D-pad and A work
// the pause menu, and B is the back key: the game goes to the background.
TEST_F(GamepadTest, ShouldersAreTheSoftKeysAndBGoesBack) {
    open(480, 640);
    waitForTitle();
    push(SDL_CONTROLLER_BUTTON_A);
    ASSERT_EQ(currentScreen(), ScreenId::NewGame);
    const int hints = game().hintsLeft;
    push(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(game().hintsLeft, hints - 1);

    push(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(game().phase, game::GamePhase::Paused);
    push(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(number("pauseSelection"), 1);
    push(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(currentScreen(), ScreenId::Menu);

    EXPECT_FALSE(headless->isMinimised());
    push(SDL_CONTROLLER_BUTTON_B);
    EXPECT_TRUE(headless->isMinimised());
}

// A held D-pad direction repeats as a held key does, after a pause and then
// steadily, so the cursor speeds up; letting go stops it.
TEST_F(GamepadTest, AHeldDirectionRepeats) {
    startGame();
    push(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);  // the gamepad is in use
    const int startX = rect("cursor").x;
    hold(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(rect("cursor").x, startX + 2);
    waitHolding(platform::ControllerInput::kRepeatDelay - 10);
    EXPECT_EQ(rect("cursor").x, startX + 2) << "no repeat before the delay";
    waitHolding(10 + 2 * platform::ControllerInput::kRepeatInterval);
    EXPECT_EQ(rect("cursor").x, startX + 2 + 3 + 4 + 5);
    letGo(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    const int stopped = rect("cursor").x;
    waitHolding(1000);
    EXPECT_EQ(rect("cursor").x, stopped);
}

// The aiming cursor shows while the gamepad is in use, goes as soon as the
// mouse is used, and comes back with the gamepad's next button.
TEST_F(GamepadTest, TheMouseTakesOverFromTheGamepad) {
    startGame();
    const gfx::Rect cursor = rect("cursor");
    const Point corner{cursor.x, cursor.y};
    const std::uint32_t without = colourAt(corner);
    push(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_TRUE(platform::aimsWithCursor());
    EXPECT_EQ(colourAt(corner), 0xFFFFFFu) << "the cursor's frame shows";

    tap(emptyPlace());
    EXPECT_FALSE(platform::aimsWithCursor());
    EXPECT_EQ(colourAt(corner), without) << "the cursor went";

    push(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(platform::aimsWithCursor());
    EXPECT_EQ(colourAt({corner.x - 2, corner.y}), 0xFFFFFFu) << "the cursor is back";
}

}  // namespace
}  // namespace screens::testing
