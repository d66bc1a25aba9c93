#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target by `degrees` (positive clockwise) from its rotation at the
// start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;

    float delta_ = 0;
    float start_ = 0;
};

}  // namespace engine
