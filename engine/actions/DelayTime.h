/*
 * Declares an interval action with no state or update() of its own, only creation, copying and
 * reversal.
 */
#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Waits; changes nothing.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    DelayTime() = default;
};

}  // namespace engine
