/*
 * Builds intervals that only use up frames; the copy and the reverse are both new waits of equal
 * duration.
 */
#include "engine/actions/DelayTime.h"

#include "engine/base/Create.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime;
    return finishCreate(action, action->initWithDuration(duration));
}

DelayTime* DelayTime::clone() const { return create(duration_); }

DelayTime* DelayTime::reverse() const { return create(duration_); }

}  // namespace engine
