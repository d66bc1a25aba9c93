#pragma once

#include "engine/scene/Sprite.h"

// A goal star standing in an empty top-row cell of a star level. It has no
// picture of its own: its one child is the star animation, placed at the
// cell's centre, so the star itself sits at its parent's origin and scrolls
// with the bubble layer.
class Xingxing : public engine::Sprite {
public:
    static constexpr const char* ARMATURE_FILE = "bubble.ExportJson";
    static constexpr const char* ARMATURE_NAME = "bubble";
    static constexpr const char* MOVEMENT_NAME = "dingbuxingxing";

    // Autoreleased, its animation standing at (x, y) of the bubble layer;
    // null when the sprite cannot be set up.
    static Xingxing* create(float x, float y);
    // Stores the point and builds the animation there.
    void initPos(float x, float y);

    int getXingxingCol() const { return m_xingxingCol; }
    void setXingxingCol(int col) { m_xingxingCol = col; }
    float getPosX() const { return m_posX; }
    float getPosY() const { return m_posY; }

    float m_posX = 0;
    float m_posY = 0;

private:
    Xingxing() = default;

    int m_xingxingCol = 0;
};
