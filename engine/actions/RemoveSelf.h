#pragma once

#include "engine/actions/ActionInstant.h"

namespace engine {

// Removes the target from its parent (with clean-up by default, which also
// stops the action that holds this one).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

private:
    RemoveSelf() = default;

    bool cleanup_ = true;
};

}  // namespace engine
