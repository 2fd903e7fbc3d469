// PCG32 (permuted congruential generator, XSH-RR output): small, fast and
// good enough for gameplay; the same seed always gives the same sequence.
#include "engine/random.h"

namespace engine {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;  // odd: full period

uint64_t g_state = 0x853c49e6748fea9bULL;

uint32_t next() {
    uint64_t old = g_state;
    g_state = old * kMultiplier + kIncrement;
    uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace

void seed_random(uint32_t seed) {
    g_state = 0;
    next();
    g_state += seed;
    next();
}

uint32_t random_u32() { return next(); }

uint32_t random_below(uint32_t n) {
    if (n == 0) return 0;
    // Reject the few values that would make the low results more likely.
    uint32_t threshold = uint32_t(-n) % n;
    for (;;) {
        uint32_t r = next();
        if (r >= threshold) return r % n;
    }
}

float random_minus1_1() { return float(double(next()) * (2.0 / 4294967295.0) - 1.0); }

}  // namespace engine
