/*
 * Moves a node's rotation in a straight line from the angle read when the action starts to a fixed
 * end angle.
 */
#include "engine/actions/RotateTo.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* action = new RotateTo;
    return finishCreate(action, action->initWithDuration(duration, degrees));
}

bool RotateTo::initWithDuration(float duration, float degrees) {
    end_ = degrees;
    return ActionInterval::initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateTo::update(float t) {
    // The last step assigns end_ itself, since start plus difference can miss it by float
    // rounding.
    if (target_) target_->setRotation(t >= 1 ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace engine
