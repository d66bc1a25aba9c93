/*
 * Turns the target's visibility off on update; the reverse is a Show, so reverse() returns the
 * base both share.
 */
#include "engine/actions/Hide.h"

#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Hide* Hide::create() { return finishCreate(new Hide, true); }

Hide* Hide::clone() const { return create(); }

ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

}  // namespace engine
