/*
 * Pins down the arithmetic of the random and geometry helpers. The random tests seed the shared
 * engine::Random source, so a draw can be predicted by replaying the seed, and they check both the
 * range and the number of draws used. The geometry tests lean on 3-4-5 triangles, whose distances
 * are exact, to fix what happens right on a boundary.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>

#include "engine/platform/Random.h"
#include "shell/Tool.h"

namespace {

TEST(ToolRandom, StaysInTheHalfOpenRange) {
    engine::Random::seed(12345);
    struct Case {
        int a, b;
    };
    const Case cases[] = {{0, 1}, {5, 8}, {-5, 5}, {0, 3}, {INT_MIN, INT_MAX}, {-3, -1}};
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) {
            const int value = Tool::random(c.a, c.b);
            ASSERT_GE(value, c.a);
            ASSERT_LT(value, c.b);
            seen.insert(value);
        }
        // Widened before subtracting, since INT_MAX - INT_MIN is 4294967295 and would overflow
        // int.
        const long long span = static_cast<long long>(c.b) - c.a;
        // Full coverage is asked of narrow ranges only: 400 draws can reach all of ten values, but
        // not the whole int range.
        if (span <= 10) {
            EXPECT_EQ(static_cast<long long>(seen.size()), span) << c.a << ".." << c.b;
        }
    }
}

TEST(ToolRandom, UsesOneDrawOfTheRandomSource) {
    engine::Random::seed(7);
    const std::uint32_t first = engine::Random::next();
    const std::uint32_t second = engine::Random::next();
    engine::Random::seed(7);
    EXPECT_EQ(Tool::random(10, 110), static_cast<int>(10 + first % 100));
    // The remainder is made signed before the negative bound is added: a remainder of 3 gives -2.
    EXPECT_EQ(Tool::random(-5, 5), static_cast<int>(-5 + static_cast<int>(second % 10)));
}

TEST(ToolRandom, EmptyRangeGivesTheLowerBoundAndDrawsNothing) {
    engine::Random::seed(99);
    const std::uint32_t first = engine::Random::next();
    engine::Random::seed(99);
    EXPECT_EQ(Tool::random(4, 4), 4);
    EXPECT_EQ(Tool::random(9, 2), 9);
    EXPECT_EQ(Tool::random(INT_MAX, INT_MIN), INT_MAX);
    // Getting the seed's first value here proves that none of the three calls above used a draw.
    EXPECT_EQ(engine::Random::next(), first);
}

TEST(ToolGeometry, RotateDividesBy314) {
    struct Case {
        float x, y, degrees;
    };
    // Dividing by 3.14 instead of pi stretches each angle by about 0.05 percent, so a right angle
    // comes out as 90.0457.
    const Case cases[] = {
        {1, 0, 0.0f}, {0, 1, 90.0457f}, {-1, 0, 180.0913f}, {0, -1, -90.0457f}, {1, 1, 45.0228f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Tool::getRotate(c.x, c.y), c.degrees, 1e-3) << c.x << "," << c.y;
    }
    EXPECT_EQ(Tool::getRotate(1, 0), 0.0f);
    // Exactly the single-precision product over the double 3.14.
    const float expected = static_cast<float>((std::atan2(1.0f, 0.0f) * 180.0f) / 3.14);
    EXPECT_EQ(Tool::getRotate(0, 1), expected);
}

TEST(ToolGeometry, PointOnTheCircleCountsAsInside) {
    EXPECT_TRUE(Tool::isPointInCircle(3, 4, 0, 0, 5));
    EXPECT_FALSE(Tool::isPointInCircle(3, 4, 0, 0, 4.99f));
    EXPECT_TRUE(Tool::isPointInCircle(10, 10, 10, 10, 0));
    EXPECT_TRUE(Tool::isPointInCircle(-3, -4, 0, 0, 5));
}

TEST(ToolGeometry, TouchingCirclesCollide) {
    EXPECT_TRUE(Tool::isCircleCollision(engine::Vec2(0, 0), 1, engine::Vec2(2, 0), 1));
    // The centres are 5 apart and the radii add up to 1.5 + 3.5 = 5, so the circles just touch.
    EXPECT_TRUE(Tool::isCircleCollision(engine::Vec2(0, 0), 1.5f, engine::Vec2(3, 4), 3.5f));
    EXPECT_FALSE(Tool::isCircleCollision(engine::Vec2(0, 0), 1, engine::Vec2(2.01f, 0), 1));
}

TEST(ToolGeometry, Distance) {
    EXPECT_EQ(Tool::getDistance(0, 0, 3, 4), 5.0f);
    EXPECT_EQ(Tool::getDistance(3, 4, 0, 0), 5.0f);
    EXPECT_EQ(Tool::getDistance(1, 1, 1, 1), 0.0f);
    // The differences are 46 and -52, so the distance is the root of 2116 + 2704 = 4820.
    EXPECT_NEAR(Tool::getDistance(235, 235, 281, 183), 69.4262f, 1e-3);
}

}  // namespace
