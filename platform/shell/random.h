#pragma once

#include <cstdint>

// The one random generator of the program: 15 random bits per draw.
namespace platform {

void seedRandom(std::uint32_t seed);
// 0 to 32767.
int drawRandom();
// Set by --seed: seedRandom calls are then ignored, so scripted runs repeat.
void fixRandomSeed(std::uint32_t seed);

}  // namespace platform
