#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Multiplies the target's scale at the start by the given factors.
class ScaleBy : public ActionInterval {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    bool initWithDuration(float duration, float scaleX, float scaleY);

    ScaleBy* clone() const override;
    // Null when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleBy() = default;

    float factorX_ = 1, factorY_ = 1;
    float startX_ = 1, startY_ = 1;
};

}  // namespace engine
