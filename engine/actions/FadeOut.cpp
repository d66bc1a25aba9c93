/*
 * Builds a FadeTo whose end opacity is fixed at 0, so a clone needs only the duration; the reverse
 * is a FadeIn.
 */
#include "engine/actions/FadeOut.h"

#include "engine/actions/FadeIn.h"
#include "engine/base/Create.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut;
    return finishCreate(action, action->initWithDuration(duration, 0));
}

FadeOut* FadeOut::clone() const { return create(duration_); }

FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

}  // namespace engine
