/*
 * Hands the current target to a stored function on update; without a target or a function nothing
 * happens, and the reverse is a plain copy.
 */
#include "engine/actions/CallFuncN.h"

#include "engine/base/Create.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    auto* action = new CallFuncN;
    action->function_ = std::move(function);
    return finishCreate(action, true);
}

CallFuncN* CallFuncN::clone() const { return create(function_); }

CallFuncN* CallFuncN::reverse() const { return clone(); }

void CallFuncN::update(float) {
    if (target_ && function_) function_(target_);
}

}  // namespace engine
