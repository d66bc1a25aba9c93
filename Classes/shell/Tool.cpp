/*
 * Small helpers for random draws, angles, distances and circle tests, none of which keeps state of
 * its own.
 */
#include "shell/Tool.h"

#include <cmath>
#include <cstdint>

#include "engine/platform/Random.h"

int Tool::random(int a, int b) {
    // The result runs from a to b - 1. An empty range gives a and skips the modulo, which would
    // divide by zero when b equals a.
    if (b <= a) return a;
    // b - a in unsigned arithmetic, so even the widest range fits.
    const std::uint32_t span = static_cast<std::uint32_t>(b) - static_cast<std::uint32_t>(a);
    const std::uint32_t offset = engine::Random::next() % span;
    // For a = -2 and b = 3, span is 5; a draw of 13 gives offset 3, and the unsigned sum wraps
    // round to 1.
    return static_cast<int>(static_cast<std::uint32_t>(a) + offset);
}

float Tool::getRotate(float x, float y) {
    const float radians = engine::Vec2(x, y).getAngle();
    const float scaled = radians * 180.0f;
    return static_cast<float>(scaled / 3.14);
}

bool Tool::isPointInCircle(float px, float py, float cx, float cy, float r) {
    const float dx = px - cx;
    const float dy = py - cy;
    // Squares are compared, so no root is needed, and the edge counts as inside: (3, 4) against
    // radius 5 at the origin is 25 <= 25.
    return std::pow(dx, 2) + std::pow(dy, 2) <= std::pow(r, 2);
}

bool Tool::isCircleCollision(const engine::Vec2& a, float ra, const engine::Vec2& b, float rb) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float reach = ra + rb;
    return std::pow(dx, 2) + std::pow(dy, 2) <= std::pow(reach, 2);
}

float Tool::getDistance(float x1, float y1, float x2, float y2) {
    const float dx = x1 - x2;
    const float dy = y1 - y2;
    const double sum = std::pow(dx, 2) + std::pow(dy, 2);
    return std::sqrt(static_cast<float>(sum));
}
