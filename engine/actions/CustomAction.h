#pragma once

#include <functional>

#include "engine/actions/ActionInterval.h"

namespace engine {

// An interval action driven by a function of the progress (0 to 1): the
// quick way to a custom motion without subclassing ActionInterval.
class CustomAction : public ActionInterval {
public:
    using ProgressCallback = std::function<void(float progress)>;

    static CustomAction* create(float duration, ProgressCallback callback);
    bool initWithDuration(float duration, ProgressCallback callback);

    CustomAction* clone() const override;
    void update(float t) override;

private:
    CustomAction() = default;

    ProgressCallback callback_;
};

}  // namespace engine
