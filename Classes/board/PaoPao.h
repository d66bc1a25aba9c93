#pragma once

#include "engine/scene/Sprite.h"

// What every bubble carries: its collision radius, its cell, its state and
// the motion of a shot, a falling bubble or an aim dot. Plain fields, written
// by the board; all zero after construction.
class PaoPao : public engine::Sprite {
public:
    float m_radius = 0;
    int m_row = 0;
    int m_col = 0;
    int m_state = 0;
    // Spin of a falling bubble's colour picture.
    float m_angle = 0;
    float m_angleSpeed = 0;
    // Points per frame, y up.
    float m_vx = 0;
    float m_vy = 0;
    // Taken off m_vy every frame while falling.
    float m_gravity = 0;
    // On a black hole: the shots it has swallowed.
    int m_heidongNum = 0;

protected:
    PaoPao() = default;
};
