#pragma once

#include "engine/armature/MovementEventType.h"
#include "engine/scene/Node.h"

namespace engine {
class Armature;
}

// Sparkle kinds, indexing the animation-name table.
constexpr int SLIDING_EFFECT_RELEASE = 0;
constexpr int SLIDING_EFFECT_DRAW = 1;
constexpr int SLIDING_EFFECT_PAD = 2;
constexpr int SLIDING_EFFECT_FLA = 3;

// One touch sparkle: the "fla" armature playing the kind's animation; the
// node hides itself when the animation has completed, and its layer removes
// it.
class SlidingEffect : public engine::Node {
public:
    static constexpr const char* ARMATURE_NAME = "fla";
    // Source alpha over destination alpha (the GL factors' values).
    static constexpr unsigned int BLEND_SRC = 0x0302;
    static constexpr unsigned int BLEND_DST = 0x0304;

    // Autoreleased and already playing; null for a kind outside 0 to 3 or
    // when the armature cannot be made (both logged).
    static SlidingEffect* createSlidingEffect(int kind);
    // The animation of `kind`, or null outside 0 to 3.
    static const char* animationName(int kind);

    engine::Armature* getArmature() const { return armature_; }

private:
    SlidingEffect() = default;

    bool slidingEffectInit();
    void slidingExtraInit(int kind);
    void animationEvent(engine::MovementEventType type);

    // The node's only child, so it lives as long as the node.
    engine::Armature* armature_ = nullptr;
};
