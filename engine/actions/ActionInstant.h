#pragma once

#include <cstdint>

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that happens at once, in the first step it gets (update(1)).
// Inside a Sequence it takes no frame of its own: it runs in the frame in
// which its predecessor ends.
class ActionInstant : public FiniteTimeAction {
public:
    std::uint64_t getFrameCount() const override { return 0; }
    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInstant* clone() const override;
    ActionInstant* reverse() const override;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

}  // namespace engine
