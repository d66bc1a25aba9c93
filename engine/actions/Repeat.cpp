/*
 * Drives one inner action through a fixed number of runs, restarting it on the same target. count_
 * holds the finished runs, and advanceFrame() does the work for step() as well.
 */
#include "engine/actions/Repeat.h"

#include "engine/actions/CompositeFrames.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned int times) {
    auto* repeat = new Repeat;
    return finishCreate(repeat, repeat->initWithAction(action, times));
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned int times) {
    if (!action) {
        log("Repeat::create: null action");
        return false;
    }
    action->retain();
    inner_ = action;
    times_ = times;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    // Replaces the count derived from the total duration, which can be too small: an inner action
    // of 0.01 s takes 1 frame, so 10 runs take 10 frames, while 0.1 s alone gives 6.
    frames_ = multiplyFrames(action->getFrameCount(), times);
    count_ = times_;  // done until started
    return true;
}

Repeat::~Repeat() {
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy, times_) : nullptr;
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    count_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    // Once count_ reaches times_ the inner action is already stopped, or was never started.
    if (count_ < times_) inner_->stop();
    ActionInterval::stop();
}

bool Repeat::advanceFrame(float dt, bool frameTaken) {
    bool stepped = false;
    while (target_ && count_ < times_) {
        stepped = inner_->advanceFrame(dt, frameTaken || stepped) || stepped;
        // The inner step may have stopped this whole action, so target_ is read again before going
        // on.
        if (!target_ || !inner_->isDone()) break;
        inner_->stop();
        ++count_;
        if (count_ < times_) inner_->startWithTarget(target_);
    }
    return stepped;
}

}  // namespace engine
