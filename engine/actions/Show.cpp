/*
 * Makes the target node visible on update; its reverse is a Hide.
 */
#include "engine/actions/Show.h"

#include "engine/actions/Hide.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Show* Show::create() { return finishCreate(new Show, true); }

// No parameters to copy, so a new instance suffices.
Show* Show::clone() const { return create(); }

ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

}  // namespace engine
