/*
 * Plays its parts in turn on one target, with index_ naming the part that runs now. Starting the
 * sequence starts its first part only; frame steps go to the current part, and the sequence moves
 * on once that part is done. Parts are retained when taken in and released by the destructor.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>

#include "engine/actions/CompositeFrames.h"
#include "engine/base/Create.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence;
    return finishCreate(sequence, sequence->initWithActions(actions));
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    std::uint64_t frames = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) break;
        action->retain();
        actions_.push_back(action);
        duration += action->getDuration();
        frames = addFrames(frames, action->getFrameCount());
    }
    ActionInterval::initWithDuration(duration);
    // Assigned after the base init so that the sum of the parts' frames is what stands.
    frames_ = frames;
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* action : actions_) action->release();
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return cloneParts(actions_, &copies) ? create(copies) : nullptr;
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    // Walks from the back: A, B, C becomes reversed C, reversed B, reversed A.
    for (auto it = actions_.rbegin(); it != actions_.rend(); ++it) {
        FiniteTimeAction* back = (*it)->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    index_ = 0;
    if (!actions_.empty()) actions_.front()->startWithTarget(target);
}

void Sequence::stop() {
    // Parts before index_ were stopped when they ended and later ones have not started, so one
    // stop is enough.
    if (index_ < actions_.size()) actions_[index_]->stop();
    ActionInterval::stop();
}

bool Sequence::advanceFrame(float dt, bool frameTaken) {
    bool stepped = false;
    while (target_ && index_ < actions_.size()) {
        FiniteTimeAction* current = actions_[index_];
        // Once a part has stepped, those after it are told that the frame is taken. The call
        // stands left of || so that it runs even when stepped is already true.
        stepped = current->advanceFrame(dt, frameTaken || stepped) || stepped;
        if (!target_ || !current->isDone()) break;  // stopped meanwhile, or waits
        current->stop();
        ++index_;
        if (index_ < actions_.size()) actions_[index_]->startWithTarget(target_);
    }
    return stepped;
}

}  // namespace engine
