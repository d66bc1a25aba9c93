#pragma once

#include "engine/base/Vec2.h"

// Where the runner's players send their input: the engine's entry points in
// bubble-run, the test fixture in tests. Points are design points, y up.
class InputSink {
public:
    enum class Touch { DOWN, MOVE, UP };

    virtual ~InputSink() = default;
    virtual void touch(Touch phase, engine::Vec2 point) = 0;
    // The back key, pressed and released.
    virtual void back() = 0;
};
