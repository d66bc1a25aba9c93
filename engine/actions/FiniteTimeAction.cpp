/*
 * Shares out a frame among parts: one of zero frames steps even in a taken frame and leaves it
 * free, another steps only if it is free.
 */
#include "engine/actions/FiniteTimeAction.h"

namespace engine {

bool FiniteTimeAction::advanceFrame(float dt, bool frameTaken) {
    if (getFrameCount() == 0) {
        step(dt);
        return false;
    }
    if (frameTaken) return false;
    step(dt);
    return true;
}

FiniteTimeAction* FiniteTimeAction::clone() const {
    return static_cast<FiniteTimeAction*>(Action::clone());
}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return static_cast<FiniteTimeAction*>(Action::reverse());
}

}  // namespace engine
