/*
 * Plays an action over a whole number of frames: initWithDuration fixes the count, startWithTarget
 * rewinds it, and each step until the last advances by one and passes the progress to update,
 * whatever dt it is given.
 */
#include "engine/actions/ActionInterval.h"

#include "engine/scheduler/FrameTime.h"

namespace engine {

std::uint64_t ActionInterval::framesForDuration(float seconds) {
    return framesAtLeastOne(secondsToFrames(seconds));
}

bool ActionInterval::initWithDuration(float seconds) {
    // Negative and NaN durations become 0.
    duration_ = seconds > 0 ? seconds : 0;
    frames_ = framesForDuration(duration_);
    steps_ = 0;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    steps_ = 0;
}

float ActionInterval::progressAfter(std::uint64_t steps) const {
    // The last step lands exactly on 1 even when the length is not whole: with length 2.5 and
    // frames_ 3, the steps give 0.4, 0.8 and 1.
    if (steps >= frames_) return 1;
    double length = secondsToFrames(duration_);
    if (!(length > 0)) return 1;
    double t = static_cast<double>(steps) / length;
    return t < 1 ? static_cast<float>(t) : 1.0f;
}

void ActionInterval::step(float) {
    if (steps_ >= frames_) return;
    ++steps_;
    update(progressAfter(steps_));
}

ActionInterval* ActionInterval::clone() const {
    return static_cast<ActionInterval*>(Action::clone());
}

ActionInterval* ActionInterval::reverse() const {
    return static_cast<ActionInterval*>(Action::reverse());
}

}  // namespace engine
