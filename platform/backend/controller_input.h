#pragma once

#include <cstdint>
#include <optional>

union SDL_Event;

namespace platform {

// The gamepad as the device's keys: the D-pad as the direction keys, A as the
// action key, B as Escape (back), the shoulder buttons as the soft keys.
// While the gamepad is the input in use the player aims with the cursor of
// keys-only play (see aimsWithCursor). A held D-pad direction repeats as a
// held key does, which gamepads do not do by themselves.
class ControllerInput {
public:
    ControllerInput() = default;
    ControllerInput(const ControllerInput&) = delete;
    ControllerInput& operator=(const ControllerInput&) = delete;

    // Takes SDL's game-controller events (a gamepad plugged in or out, a
    // button pressed or released) at tick count now; false for any other event.
    bool handle(const SDL_Event& event, std::uint32_t now);
    // The tick count at which the held direction repeats next, if one is held.
    [[nodiscard]] std::optional<std::uint32_t> nextRepeat() const;
    // Posts a repeat of the held direction when one is due by now.
    void repeatDue(std::uint32_t now);

    // As a keyboard repeats: a first repeat after this long, then one this often.
    static constexpr std::uint32_t kRepeatDelay = 400;
    static constexpr std::uint32_t kRepeatInterval = 40;

private:
    std::uint32_t heldKey_ = 0;  // the direction key that repeats, 0 for none
    std::uint32_t nextRepeat_ = 0;
};

}  // namespace platform
