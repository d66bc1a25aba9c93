/*
 * Produces 32-bit random numbers from one process-wide 64-bit state; each draw steps it under the
 * generator's mutex, and the first draw fetches a system seed unless seed() has already set one.
 */
#include "engine/platform/Random.h"

#include <mutex>
#include <random>

namespace engine {
namespace {

struct Generator {
    std::mutex mutex;
    std::uint64_t state = 0;
    bool seeded = false;
};

Generator& generator() {
    static Generator instance;
    return instance;
}

std::uint64_t seedFromSystem() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::uint64_t splitmix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

std::uint32_t Random::next() {
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    if (!g.seeded) {
        g.state = seedFromSystem();
        g.seeded = true;
    }
    return static_cast<std::uint32_t>(splitmix64(g.state) >> 32);
}

std::uint32_t Random::nextBelow(std::uint32_t bound) {
    if (bound == 0) return 0;
    // Reject the top partial stretch of the 32-bit range so every value in
    // [0, bound) is equally likely.
    std::uint32_t limit = static_cast<std::uint32_t>(-bound) % bound;
    // limit is 2^32 mod bound. For bound 10 it is 6, so draws 0 to 5 are thrown away and the
    // remaining 4294967290 values split evenly over the ten remainders.
    for (;;) {
        std::uint32_t value = next();
        if (value >= limit) return value % bound;
    }
}

void Random::seed(std::uint64_t value) {
    Generator& g = generator();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.state = value;
    // The flag, not the state's value, stops next() from reseeding, so 0 is a usable seed.
    g.seeded = true;
}

}  // namespace engine
