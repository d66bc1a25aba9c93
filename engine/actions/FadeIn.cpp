/*
 * Builds a FadeTo whose end opacity is fixed at 255, so a clone needs only the duration; the
 * reverse is a FadeOut.
 */
#include "engine/actions/FadeIn.h"

#include "engine/actions/FadeOut.h"
#include "engine/base/Create.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn;
    return finishCreate(action, action->initWithDuration(duration, 255));
}

FadeIn* FadeIn::clone() const { return create(duration_); }

FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

}  // namespace engine
