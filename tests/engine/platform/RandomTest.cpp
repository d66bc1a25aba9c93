/*
 * Checks the shared random generator three ways: its exact output for a known seed, its
 * repeatability, and the range and spread of its bounded draws. The generator is reached through
 * static calls and keeps its state between them, so each test seeds it before drawing.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace {

using engine::Random;

std::vector<std::uint32_t> draw(int count) {
    std::vector<std::uint32_t> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::next());
    return values;
}

TEST(Random, SeedGivesTheSplitmix64Sequence) {
    // High halves of splitmix64's published outputs for seed 1234567; a
    // change here would change every replay recorded with a seed.
    Random::seed(1234567);
    EXPECT_EQ(draw(5), (std::vector<std::uint32_t>{0x599ed017u, 0x2c73f084u, 0x883ebce5u,
                                                   0x3fbef740u, 0xe3b83467u}));
}

TEST(Random, SameSeedRepeatsAndOtherSeedsDiffer) {
    Random::seed(42);
    std::vector<std::uint32_t> first = draw(64);
    Random::seed(42);
    EXPECT_EQ(draw(64), first);
    Random::seed(43);
    EXPECT_NE(draw(64), first);
    Random::seed(0);
    std::vector<std::uint32_t> zeroSeed = draw(64);
    // A generator that stuck on an all-zero state would repeat itself; 64 distinct values rule
    // that out.
    EXPECT_EQ(std::set<std::uint32_t>(zeroSeed.begin(), zeroSeed.end()).size(), 64u);
}

TEST(Random, NextBelowStaysInRangeAndReachesEveryValue) {
    Random::seed(7);
    EXPECT_EQ(Random::nextBelow(0), 0u);
    EXPECT_EQ(Random::nextBelow(1), 0u);
    std::vector<int> seen(14, 0);
    for (int i = 0; i < 2000; ++i) {
        std::uint32_t value = Random::nextBelow(14);
        // Has to stop the test on failure, as the value indexes the 14 counters next.
        ASSERT_LT(value, 14u);
        ++seen[value];
    }
    for (int count : seen) EXPECT_GT(count, 80);  // about 143 each
    // A bound just above 2^31 has its top bit set, so signed 32-bit arithmetic would break here.
    for (int i = 0; i < 100; ++i) ASSERT_LT(Random::nextBelow(0x80000001u), 0x80000001u);
}

}  // namespace
