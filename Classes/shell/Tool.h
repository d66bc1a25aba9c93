#pragma once

#include "engine/base/Vec2.h"

namespace engine {
class LabelAtlas;
class Sprite;
}  // namespace engine

// Small stateless helpers shared by the board, the sound player and the windows.
class Tool {
public:
    Tool() = delete;

    // Uniform int in [a, b) (up to modulo bias). With b <= a there is no
    // range: returns a and draws nothing.
    static int random(int a, int b);
    // Angle of (x, y) in degrees, counter-clockwise from +x. Divides by 3.14
    // rather than pi, so it runs to about +-180.09; aiming limits rely on it.
    static float getRotate(float x, float y);
    // On the circle counts as inside.
    static bool isPointInCircle(float px, float py, float cx, float cy, float r);
    // Touching circles collide.
    static bool isCircleCollision(const engine::Vec2& a, float ra, const engine::Vec2& b, float rb);
    static float getDistance(float x1, float y1, float x2, float y2);

    // A picture-font label of n from a horizontal strip of the digits 0-9;
    // null (logged) when the picture cannot be loaded.
    static engine::LabelAtlas* getNumber(int n, const char* file);
    // n in the blue digit pictures, placed so that (x, y) is the block's
    // corner, edge middle or centre chosen by align 1-9.
    static engine::Sprite* getNumber_blue(int n, float x, float y, int align);
    // Has getNumber_blue's digit pictures loaded in the background.
    static void preloadNumber_blue();
};
