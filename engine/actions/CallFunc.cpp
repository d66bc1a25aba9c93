/*
 * Keeps a function and calls it from update(), whatever the progress; nothing happens without a
 * target or with an empty function.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/Create.h"

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    auto* action = new CallFunc;
    action->function_ = std::move(function);
    return finishCreate(action, true);
}

CallFunc* CallFunc::clone() const { return create(function_); }

CallFunc* CallFunc::reverse() const { return clone(); }

void CallFunc::update(float) {
    if (target_ && function_) function_();
}

}  // namespace engine
