/*
 * Turns SDL game-controller events into posted key messages, opening and closing gamepads as they
 * are plugged in or out. A mapped button press marks the gamepad as the input in use. A D-pad
 * press also records the held direction and the tick of its first repeat. The caller asks
 * nextRepeat for the next deadline and calls repeatDue with the current tick count, which posts
 * repeats until that button is released or a gamepad is removed.
 */
#include "platform/backend/controller_input.h"

#include <SDL.h>

#include "platform/backend/input_events.h"
#include "platform/backend/sdl_key_mapping.h"
#include "platform/window/window_system.h"

namespace platform {

namespace {

bool isDirection(std::uint32_t key) {
    return key == key::kLeft || key == key::kUp || key == key::kRight || key == key::kDown;
}

}  // namespace

bool ControllerInput::handle(const SDL_Event& event, std::uint32_t now) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // A gamepad that cannot be opened is simply not used.
            SDL_GameControllerOpen(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (SDL_GameController* controller =
                    SDL_GameControllerFromInstanceID(event.cdevice.which)) {
                SDL_GameControllerClose(controller);
            }
            // Removing any gamepad stops the repeat, so a direction held while unplugging gets no
            // endless repeats with no release to come.
            heldKey_ = 0;
            return true;
        case SDL_CONTROLLERBUTTONDOWN: {
            const std::uint32_t key = virtualKeyOfControllerButton(event.cbutton.button);
            // A button with no key mapping is consumed but posts nothing.
            if (key == 0) {
                return true;
            }
            useGamepad(true);
            if (isDirection(key)) {
                heldKey_ = key;
                // Only direction keys repeat, and a newer direction replaces the older one. A
                // press at tick 1000 first repeats at tick 1400.
                nextRepeat_ = now + kRepeatDelay;
            }
            postKeyInput(message::kKeyDown, key);
            return true;
        }
        case SDL_CONTROLLERBUTTONUP: {
            const std::uint32_t key = virtualKeyOfControllerButton(event.cbutton.button);
            if (key == 0) {
                return true;
            }
            // Releasing any other button leaves the held direction repeating.
            if (key == heldKey_) {
                heldKey_ = 0;
            }
            postKeyInput(message::kKeyUp, key);
            return true;
        }
        default:
            return false;
    }
}

std::optional<std::uint32_t> ControllerInput::nextRepeat() const {
    if (heldKey_ == 0) {
        return std::nullopt;
    }
    return nextRepeat_;
}

void ControllerInput::repeatDue(std::uint32_t now) {
    // Tick counts wrap, so the order is that of their difference. A program
    // held up for a while gets one repeat, not all it missed, as with timers.
    if (heldKey_ != 0 && static_cast<std::int32_t>(now - nextRepeat_) >= 0) {
        postKeyInput(message::kKeyDown, heldKey_);
        nextRepeat_ = now + kRepeatInterval;
    }
}

}  // namespace platform
