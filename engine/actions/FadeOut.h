#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target's opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

    FadeOut* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeOut() = default;
};

}  // namespace engine
