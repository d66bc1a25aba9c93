/*
 * Restarts one inner action on the same target each time it finishes. isDone() stays false, so the
 * action ends only through stop(), which passes the stop on to the inner action.
 */
#include "engine/actions/RepeatForever.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    auto* repeat = new RepeatForever;
    return finishCreate(repeat, repeat->initWithAction(action));
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever::create: null action");
        return false;
    }
    action->retain();
    inner_ = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const {
    FiniteTimeAction* copy = inner_->clone();
    return copy ? create(copy) : nullptr;
}

RepeatForever* RepeatForever::reverse() const {
    FiniteTimeAction* back = inner_->reverse();
    return back ? create(back) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    ActionInterval::stop();
}

bool RepeatForever::advanceFrame(float dt, bool frameTaken) {
    bool stepped = false;
    while (target_) {
        // With an inner action of 2 frames, the second call finishes and restarts it, then passes
        // true here, so its next interval step waits for the third call while leading instant
        // parts still run.
        bool took = inner_->advanceFrame(dt, frameTaken || stepped);
        stepped = took || stepped;
        if (!target_ || !inner_->isDone()) break;
        inner_->stop();
        // Starting anew makes the inner action read its start values again, so a MoveBy carries on
        // from where the last run ended.
        inner_->startWithTarget(target_);
        // A repetition that took no step takes no frame either: once per frame.
        if (!took) break;
    }
    return stepped;
}

}  // namespace engine
