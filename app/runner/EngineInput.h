#pragma once

#include "app/EngineEntry.h"
#include "app/runner/InputSink.h"

// Input through the engine's entry points, as the host sends it (one finger).
// Header only: the entry points are linked into the programs that use it,
// not into runner_lib.
class EngineInput : public InputSink {
public:
    void touch(Touch phase, engine::Vec2 point) override {
        const int action = phase == Touch::DOWN   ? ENGINE_TOUCH_BEGAN
                           : phase == Touch::MOVE ? ENGINE_TOUCH_MOVED
                                                  : ENGINE_TOUCH_ENDED;
        engineTouch(action, 0, point.x, point.y);
    }
    void back() override { engineBack(); }
};
