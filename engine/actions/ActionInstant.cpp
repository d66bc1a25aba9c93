/*
 * Delivers an action's whole effect in a single update(1), guarded by a flag that startWithTarget
 * clears so the action can run again.
 */
#include "engine/actions/ActionInstant.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    // Set before update, so a step made from inside it returns at once.
    done_ = true;
    RefPtr<ActionInstant> keepAlive(this);  // update may drop the last owner
    update(1);
}

ActionInstant* ActionInstant::clone() const { return static_cast<ActionInstant*>(Action::clone()); }

ActionInstant* ActionInstant::reverse() const {
    return static_cast<ActionInstant*>(Action::reverse());
}

}  // namespace engine
