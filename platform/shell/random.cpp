#include "platform/shell/random.h"

namespace platform {

namespace {

std::uint32_t state = 1;
bool seedFixed = false;

}  // namespace

void seedRandom(std::uint32_t seed) {
    if (!seedFixed) {
        state = seed;
    }
}

void fixRandomSeed(std::uint32_t seed) {
    state = seed;
    seedFixed = true;
}

std::uint32_t randomState() {
    return state;
}

void setRandomState(std::uint32_t newState) {
    state = newState;
}

// A linear congruential generator with the classic 15-bit output, so that
// draws are cheap and the same seed gives the same game on every machine.
int drawRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace platform
