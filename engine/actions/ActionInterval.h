#pragma once

#include <cstdint>

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action spread over frames. Of duration d it takes n = max(1,
// ceil(d * 60)) steps, one per frame, where d * 60 within 1e-4 of a whole
// number counts as that number (FrameTime.h; so 1.1f s is 66 frames); after
// j steps update() gets min(1, j / (d * 60)), and exactly 1 at the last step. Subclass it and
// override update(t) (and clone) for a custom motion.
class ActionInterval : public FiniteTimeAction {
public:
    static std::uint64_t framesForDuration(float seconds);

    bool initWithDuration(float seconds);

    std::uint64_t getFrameCount() const override { return frames_; }
    std::uint64_t getElapsedFrames() const { return steps_; }
    bool isDone() const override { return steps_ >= frames_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;

    ActionInterval* clone() const override;
    ActionInterval* reverse() const override;

protected:
    ActionInterval() = default;
    float progressAfter(std::uint64_t steps) const;

    std::uint64_t frames_ = 1;
    std::uint64_t steps_ = 0;
};

}  // namespace engine
