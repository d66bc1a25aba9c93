#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Turns the target from its rotation at the start straight to `degrees`
// (no wrapping to the shorter way round), ending exactly there.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    bool initWithDuration(float duration, float degrees);

    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;

    float end_ = 0;
    float start_ = 0;
};

}  // namespace engine
