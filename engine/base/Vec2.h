/*
 * A 2D float vector used for points, offsets and anchors. The arithmetic operators return new
 * values, while += and -= change the vector in place. Angle, length and distance are computed on
 * each call and not stored.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    // Angle in radians, -pi to pi, counter-clockwise from +x.
    float getAngle() const { return std::atan2(y, x); }
    float getLength() const { return std::sqrt(x * x + y * y); }
    // From (1, 1) to (4, 5) the difference is (-3, -4), so the distance is 5.
    float getDistance(const Vec2& o) const { return (*this - o).getLength(); }
    // The tolerance holds for each axis separately, not for the distance; use this instead of ==,
    // which is exact, for computed positions.
    bool equals(const Vec2& o, float epsilon = 1e-4f) const {
        return std::fabs(x - o.x) <= epsilon && std::fabs(y - o.y) <= epsilon;
    }

    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

inline constexpr Vec2 Vec2::ZERO{0, 0};
inline constexpr Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
inline constexpr Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0, 0};

}  // namespace engine
