#pragma once

#include <cstdint>

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length. Lengths are counted in frames: an instant
// action takes none, an interval action of d seconds takes
// max(1, ceil(d * 60)) (see ActionInterval).
class FiniteTimeAction : public Action {
public:
    static constexpr std::uint64_t UNBOUNDED_FRAMES = UINT64_MAX;

    float getDuration() const { return duration_; }
    virtual std::uint64_t getFrameCount() const = 0;

    // This action's share of the current frame, used by the composites.
    // Instant parts run; an interval part takes one step unless `frameTaken`
    // says a predecessor already stepped in this frame, in which case it waits
    // for the next one. Returns whether a step was taken.
    virtual bool advanceFrame(float dt, bool frameTaken);

    FiniteTimeAction* clone() const override;
    FiniteTimeAction* reverse() const override;

protected:
    FiniteTimeAction() = default;

    float duration_ = 0;
};

}  // namespace engine
