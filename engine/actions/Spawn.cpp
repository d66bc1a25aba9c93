/*
 * Runs its parts together on one target and is done when none remains. Starting it starts all
 * parts and resets finished_ and remaining_, which the frame step then updates as parts end. Parts
 * are retained when taken in and released by the destructor.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>

#include "engine/actions/CompositeFrames.h"
#include "engine/base/Create.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn;
    return finishCreate(spawn, spawn->initWithActions(actions));
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    float duration = 0;
    std::uint64_t frames = 0;
    for (FiniteTimeAction* action : actions) {
        if (!action) break;
        action->retain();
        actions_.push_back(action);
        // Parts side by side last as long as the longest: 0.5 s and 2 s give 2 s.
        duration = std::max(duration, action->getDuration());
        frames = std::max(frames, action->getFrameCount());
    }
    ActionInterval::initWithDuration(duration);
    frames_ = frames;
    // Marked finished until the start, so a stop() before it reaches no part.
    finished_.assign(actions_.size(), true);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* action : actions_) action->release();
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    return cloneParts(actions_, &copies) ? create(copies) : nullptr;
}

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (FiniteTimeAction* action : actions_) {
        FiniteTimeAction* back = action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    remaining_ = actions_.size();
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!finished_[i]) actions_[i]->stop();
    }
    ActionInterval::stop();
}

bool Spawn::advanceFrame(float dt, bool frameTaken) {
    bool stepped = false;
    // target_ is tested before each part, because a part's step may stop the whole spawn.
    for (std::size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        // Parts get the caller's frameTaken, not stepped: one part's step must not hold back its
        // neighbour in the same frame.
        stepped = actions_[i]->advanceFrame(dt, frameTaken) || stepped;
        if (target_ && actions_[i]->isDone()) {
            actions_[i]->stop();
            // Keeps the part from being stepped, stopped or counted down a second time.
            finished_[i] = true;
            --remaining_;
        }
    }
    return stepped;
}

}  // namespace engine
