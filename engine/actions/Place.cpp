/*
 * Sets the target's position to a stored point on update, whatever the progress; a clone carries
 * the same point.
 */
#include "engine/actions/Place.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

Place* Place::create(const Vec2& position) {
    auto* action = new Place;
    action->position_ = position;
    return finishCreate(action, true);
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace engine
