#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action `times` times back to back. A repetition that ends restarts
// in the same frame (its leading instant parts run there); its first interval
// step comes in the next frame. Length: times x the action's frames.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned int times);
    bool initWithAction(FiniteTimeAction* action, unsigned int times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    bool isDone() const override { return count_ >= times_; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override { advanceFrame(dt, false); }
    bool advanceFrame(float dt, bool frameTaken) override;

private:
    Repeat() = default;

    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned int times_ = 0;
    unsigned int count_ = 0;
};

}  // namespace engine
