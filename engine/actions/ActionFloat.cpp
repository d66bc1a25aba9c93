/*
 * Turns progress into a value between two ends and passes it to a callback, while ActionInterval
 * does the timing. A reverse is a new action with the two ends swapped.
 */
#include "engine/actions/ActionFloat.h"

#include "engine/base/Create.h"

namespace engine {

ActionFloat* ActionFloat::create(float duration, float from, float to, ValueCallback callback) {
    auto* action = new ActionFloat;
    return finishCreate(action, action->initWithDuration(duration, from, to, std::move(callback)));
}

bool ActionFloat::initWithDuration(float duration, float from, float to, ValueCallback callback) {
    from_ = from;
    to_ = to;
    callback_ = std::move(callback);
    return ActionInterval::initWithDuration(duration);
}

ActionFloat* ActionFloat::clone() const { return create(duration_, from_, to_, callback_); }

ActionFloat* ActionFloat::reverse() const { return create(duration_, to_, from_, callback_); }

void ActionFloat::update(float t) {
    if (!target_ || !callback_) return;
    // The callback may drop the last other reference to this action.
    RefPtr<ActionFloat> keepAlive(this);
    // From 10 to 20, t = 0.25 gives 12.5; the end passes to_ itself, free of rounding.
    callback_(t >= 1 ? to_ : from_ + (to_ - from_) * t);
}

}  // namespace engine
