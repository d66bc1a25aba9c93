#pragma once

#include <cstdint>

namespace engine {

// The game's random source: splitmix64, taking the high 32 bits of each
// output. Seeded once from the operating system unless a seed is set, so a
// test or the runner replays the same sequence for the same seed.
class Random {
public:
    static std::uint32_t next();
    // Uniform in [0, bound) without modulo bias; 0 when bound is 0.
    static std::uint32_t nextBelow(std::uint32_t bound);
    static void seed(std::uint64_t value);
};

}  // namespace engine
