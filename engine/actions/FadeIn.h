#pragma once

#include "engine/actions/FadeTo.h"

namespace engine {

// Fades the target's opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

    FadeIn* clone() const override;
    FadeTo* reverse() const override;

private:
    FadeIn() = default;
};

}  // namespace engine
