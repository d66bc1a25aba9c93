#pragma once

#include "board/model/BoardTypes.h"

// The frame step of a shot in flight: it moves by its velocity, turns back
// at a side wall and stops rising at the ceiling (where, in a wheel level,
// it turns back down instead).
struct ShotFlight {
    // Points per frame of a shot.
    static constexpr double SPEED = 20;
    // A shot keeps this far from the side walls and this far below the top.
    static constexpr float WALL_MARGIN = 4;
    static constexpr float CEILING_MARGIN = 30;

    struct Bounds {
        float left = 0;
        float right = 0;
        float ceiling = 0;
        bool ceilingTurnsBack = false;
    };
    // The walls of a shot `width` x `height` in a window of that size.
    static Bounds boundsFor(float width, float height, float windowWidth, float windowHeight,
                            bool wheel);
    // The velocity of a shot fired at `degrees` (always upwards).
    static BoardPoint velocityAt(float degrees);

    BoardPoint position;
    BoardPoint velocity;
    // 1 per side wall and 2 per ceiling touched so far.
    int bounces = 0;

    // One frame; true when a side wall turned the shot back.
    bool step(const Bounds& bounds);
};
