#pragma once
// The game's one random source: a 32-bit generator that tests and the
// headless runner seed so runs are repeatable.

#include <cstdint>

namespace engine {

void seed_random(uint32_t seed);
uint32_t random_u32();
// Uniform integer in [0, n); n must be > 0.
uint32_t random_below(uint32_t n);
// Uniform float in [-1, 1], used by the particle variances.
float random_minus1_1();

}  // namespace engine
