#pragma once

#include <cstdint>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an action again and again until stopped; restarts as Repeat does. An
// action that takes no frame (only instant parts) runs once per frame.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool initWithAction(FiniteTimeAction* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    std::uint64_t getFrameCount() const override { return UNBOUNDED_FRAMES; }
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override { advanceFrame(dt, false); }
    bool advanceFrame(float dt, bool frameTaken) override;

private:
    RepeatForever() = default;

    FiniteTimeAction* inner_ = nullptr;  // retained
};

}  // namespace engine
