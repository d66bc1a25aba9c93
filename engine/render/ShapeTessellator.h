#pragma once

#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/scene/DrawNode.h"

namespace engine {

// Turns a draw node's recorded shapes into triangles in the node's own
// space: fills, outlines (one point wide), thick segments with round ends
// and polygon borders centred on the edges.
class ShapeTessellator {
public:
    struct Piece {
        std::vector<Vec2> triangles;  // three points per triangle
        Color4F color;
    };

    // Round shapes get at least this many sides, more when they are large.
    static constexpr unsigned MIN_ROUND_SIDES = 16;
    static constexpr float OUTLINE_WIDTH = 1.0f;

    // Appends the pieces of one shape, fill before border.
    static void tessellate(const DrawNode::Shape& shape, std::vector<Piece>* out);

    // Sides used for a circle of this radius.
    static unsigned roundSides(float radius, unsigned asked = 0);
};

}  // namespace engine
