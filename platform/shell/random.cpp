#include "platform/shell/random.h"

#include <sys/random.h>

#include <cerrno>
#include <chrono>

namespace platform {

namespace {

std::uint32_t seedInUse = 1;
std::uint32_t state = 1;
bool seedFixed = false;

}  // namespace

void seedRandom(std::uint32_t seed) {
    if (!seedFixed) {
        seedInUse = state = seed;
    }
}

void fixRandomSeed(std::uint32_t seed) {
    seedInUse = state = seed;
    seedFixed = true;
}

std::uint32_t randomState() {
    return state;
}

void setRandomState(std::uint32_t newState) {
    state = newState;
}

std::uint32_t randomSeed() {
    return seedInUse;
}

std::uint32_t freshRandomSeed() {
    std::uint32_t seed = 0;
    ssize_t got = -1;
    do {
        got = ::getrandom(&seed, sizeof seed, 0);
    } while (got < 0 && errno == EINTR);
    if (got == static_cast<ssize_t>(sizeof seed)) {
        return seed;
    }
    // A kernel without getrandom still gives every start its own seed.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
}

// A linear congruential generator with the classic 15-bit output, so that
// draws are cheap and the same seed gives the same game on every machine.
int drawRandom() {
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFFu);
}

}  // namespace platform
