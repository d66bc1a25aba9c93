/*
 * Moves the target along a straight line relative to its position at the start; the reverse
 * negates the offset.
 */
#include "engine/actions/MoveBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy;
    return finishCreate(action, action->initWithDuration(duration, delta));
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    delta_ = delta;
    return ActionInterval::initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }

MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from start_ each time, so rounding errors do not add up: from (10, 20) by (100, 0),
    // t = 0.25 gives (35, 20).
    if (target_) target_->setPosition(start_ + delta_ * t);
}

}  // namespace engine
