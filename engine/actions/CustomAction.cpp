/*
 * Passes the progress of an interval to a stored callback, which does the actual work.
 */
#include "engine/actions/CustomAction.h"

#include "engine/base/Create.h"

namespace engine {

CustomAction* CustomAction::create(float duration, ProgressCallback callback) {
    auto* action = new CustomAction;
    return finishCreate(action, action->initWithDuration(duration, std::move(callback)));
}

bool CustomAction::initWithDuration(float duration, ProgressCallback callback) {
    callback_ = std::move(callback);
    return ActionInterval::initWithDuration(duration);
}

CustomAction* CustomAction::clone() const { return create(duration_, callback_); }

void CustomAction::update(float t) {
    if (!target_ || !callback_) return;
    // The callback may cause this action to be released; the reference held here keeps callback_
    // alive until the call returns.
    RefPtr<CustomAction> keepAlive(this);
    callback_(t);
}

}  // namespace engine
