/*
 * Moves a shot one frame at a time: boundsFor gives the limits for its centre, velocityAt its
 * starting velocity, and step corrects the position before moving it.
 */
#include "board/model/ShotFlight.h"

#include <cmath>

namespace {

constexpr double DEGREES_TO_RADIANS = 0.017453292;

}  // namespace

ShotFlight::Bounds ShotFlight::boundsFor(float width, float height, float windowWidth,
                                         float windowHeight, bool wheel) {
    Bounds bounds;
    bounds.left = width / 2 + WALL_MARGIN;
    bounds.right = windowWidth - width / 2 - WALL_MARGIN;
    bounds.ceiling = windowHeight - height / 2 - CEILING_MARGIN;
    bounds.ceilingTurnsBack = wheel;
    return bounds;
}

BoardPoint ShotFlight::velocityAt(float degrees) {
    const double radians = degrees * DEGREES_TO_RADIANS;
    // The absolute value keeps the shot rising for any angle: -30 degrees gives about (17.3, 10).
    return BoardPoint{static_cast<float>(std::cos(radians) * SPEED),
                      static_cast<float>(std::fabs(std::sin(radians) * SPEED))};
}

bool ShotFlight::step(const Bounds& bounds) {
    bool wall = false;
    // Limits are tested before the move, so a returned position may lie past a wall until the next
    // call. With right at 300, x 295 and velocity 10, one step gives 305 and the next turns back
    // to 290.
    if (position.x < bounds.left) {
        position.x = bounds.left;
        wall = true;
    } else if (position.x > bounds.right) {
        position.x = bounds.right;
        wall = true;
    }
    if (wall) {
        bounces += 1;
        velocity.x = -velocity.x;
    }
    if (position.y > bounds.ceiling) {
        position.y = bounds.ceiling;
        // Counting two makes a single ceiling touch enough to reach FireBall::BOUNCES_MAX.
        bounces += 2;
        if (bounds.ceilingTurnsBack) velocity.y = -velocity.y;
    }
    position.x = position.x + velocity.x;
    position.y = position.y + velocity.y;
    return wall;
}
