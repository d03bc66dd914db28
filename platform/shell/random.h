#pragma once

#include <cstdint>

// The one random generator of the program: 15 random bits per draw.
namespace platform {

void seedRandom(std::uint32_t seed);
// 0 to 32767.
int drawRandom();
// The generator's whole state, so that work which draws ahead can put the
// generator back where drawing only what it used would have left it.
std::uint32_t randomState();
void setRandomState(std::uint32_t newState);
// Set by --seed: seedRandom calls are then ignored, so scripted runs repeat.
void fixRandomSeed(std::uint32_t seed);
// The seed in use, so that a run can be replayed with --seed.
[[nodiscard]] std::uint32_t randomSeed();
// A seed from the operating system's random source, different at every start.
[[nodiscard]] std::uint32_t freshRandomSeed();

}  // namespace platform
