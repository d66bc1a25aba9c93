#pragma once

#include <functional>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Hands a value running from `from` to `to` to a function at every step.
class ActionFloat : public ActionInterval {
public:
    using ValueCallback = std::function<void(float value)>;

    static ActionFloat* create(float duration, float from, float to, ValueCallback callback);
    bool initWithDuration(float duration, float from, float to, ValueCallback callback);

    ActionFloat* clone() const override;
    ActionFloat* reverse() const override;
    void update(float t) override;

private:
    ActionFloat() = default;

    float from_ = 0, to_ = 0;
    ValueCallback callback_;
};

}  // namespace engine
