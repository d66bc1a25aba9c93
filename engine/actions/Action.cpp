/*
 * Base behaviour for subclasses to override or extend; the target is a plain pointer held from
 * startWithTarget until stop, with no reference taken.
 */
#include "engine/actions/Action.h"

#include "engine/base/Log.h"

namespace engine {

Action* Action::clone() const {
    log("Action::clone: this action cannot be copied");
    return nullptr;
}

Action* Action::reverse() const {
    log("Action::reverse: this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) { target_ = target; }

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

}  // namespace engine
