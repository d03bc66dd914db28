/*
 * Translates SDL key codes and controller buttons into the game's virtual keys; each returns 0 for
 * anything unmapped, which callers treat as no key.
 */
#include "platform/backend/sdl_key_mapping.h"

#include <SDL.h>

#include "platform/window/window_system.h"

namespace platform {

std::uint32_t virtualKeyOfSdlKey(std::int32_t sdlKey) {
    // Letters keep their order, so the offset yields the uppercase letter: SDLK_c gives 'A' + 2,
    // which is 'C'.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return static_cast<std::uint32_t>('A' + (sdlKey - SDLK_a));
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<std::uint32_t>('0' + (sdlKey - SDLK_0));
    }
    switch (sdlKey) {
        // Return and keypad Enter both act as the action key.
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return key::kAction;
        case SDLK_ESCAPE:
            return key::kEscape;
        case SDLK_LEFT:
            return key::kLeft;
        case SDLK_UP:
            return key::kUp;
        case SDLK_RIGHT:
            return key::kRight;
        case SDLK_DOWN:
            return key::kDown;
        case SDLK_PAGEUP:
            return key::kPageUp;
        case SDLK_PAGEDOWN:
            return key::kPageDown;
        case SDLK_HOME:
            return key::kHome;
        case SDLK_END:
            return key::kEnd;
        // F1 and F2 stand in for the soft keys, which postKeyInput sends to the docked bar when
        // there is one.
        case SDLK_F1:
            return key::kLeftSoftKey;
        case SDLK_F2:
            return key::kRightSoftKey;
        case SDLK_SPACE:
            return 0x20;
        case SDLK_BACKSPACE:
            return key::kBack;
        default:
            return 0;
    }
}

std::uint32_t virtualKeyOfControllerButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return key::kLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return key::kUp;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return key::kRight;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return key::kDown;
        // The controller mirrors the keyboard: A as Return, B as Escape, the shoulders as F1 and
        // F2, and the pad as the arrows.
        case SDL_CONTROLLER_BUTTON_A:
            return key::kAction;
        case SDL_CONTROLLER_BUTTON_B:
            return key::kEscape;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return key::kLeftSoftKey;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return key::kRightSoftKey;
        default:
            return 0;
    }
}

}  // namespace platform
