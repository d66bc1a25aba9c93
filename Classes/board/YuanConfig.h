#pragma once

#include <utility>

#include "engine/base/Vec2.h"

// Settings of one oval orbit (YuanAction). The radii and the direction are
// given by the user before use; they start at zero / clockwise so that an
// orbit made from a bare config stays on its centre instead of reading junk.
struct YuanConfig {
    // Centre of the oval, in the moving node's parent space.
    engine::Vec2 center{0, 0};
    // Half-axis along x.
    float radiusX = 0;
    // Half-axis along y.
    float radiusY = 0;
    // True circles counter-clockwise (first upwards), false clockwise.
    bool isCounterClockwise = false;
    // Local z-order of the moving node in the first half of the orbit and in the second.
    std::pair<int, int> zOrders{0, 0};
};
