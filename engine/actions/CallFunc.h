/*
 * Declares an instant action built around a std::function, whose reverse is again a CallFunc
 * making the same call.
 */
#pragma once

#include <functional>

#include "engine/actions/ActionInstant.h"

namespace engine {

// Calls a function once.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);

    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float t) override;

private:
    CallFunc() = default;

    std::function<void()> function_;
};

}  // namespace engine
