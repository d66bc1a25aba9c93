/*
 * Blends the target's opacity from the value read at the start to a fixed end value.
 */
#include "engine/actions/FadeTo.h"

#include <cmath>

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    auto* action = new FadeTo;
    return finishCreate(action, action->initWithDuration(duration, opacity));
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    end_ = opacity;
    return ActionInterval::initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    // From 255 to 0 at t = 0.5 this gives 127.5, which rounds to 128. The clamp below matters if t
    // leaves 0 to 1: from 200 to 100, t = -1 gives 300.
    float value = t >= 1 ? end_ : start_ + (static_cast<float>(end_) - start_) * t;
    long rounded = std::lround(value);
    target_->setOpacity(static_cast<std::uint8_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded));
}

}  // namespace engine
