#pragma once

namespace game {

// One difference of a level: a rectangle in the base picture's pixels.
struct Difference {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Difference&, const Difference&) = default;
};

}  // namespace game
