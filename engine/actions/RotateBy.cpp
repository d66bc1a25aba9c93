/*
 * Turns the target by an angle relative to its rotation at the start; the reverse negates that
 * angle.
 */
#include "engine/actions/RotateBy.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* action = new RotateBy;
    return finishCreate(action, action->initWithDuration(duration, degrees));
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    delta_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, delta_); }

RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    // Uses the stored start angle rather than the current one, so steps do not pile up: from 30 by
    // 90, t = 0.5 gives 75.
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace engine
