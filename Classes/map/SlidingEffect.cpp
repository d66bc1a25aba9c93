/*
 * Makes one sparkle node that plays a named armature animation and hides itself at the end.
 * Creation checks the kind, builds the armature and only then starts the animation, as
 * slidingExtraInit uses armature_ without a null test.
 */
#include "map/SlidingEffect.h"

#include <string>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureAnimation.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"

namespace {

const char* const ANIMATIONS[] = {"release", "draw", "pad", "fla"};
constexpr int KIND_COUNT = sizeof ANIMATIONS / sizeof ANIMATIONS[0];

}  // namespace

const char* SlidingEffect::animationName(int kind) {
    // Keeps the table index within 0 to 3; the null also serves createSlidingEffect as its test
    // for a valid kind.
    if (kind < 0 || kind >= KIND_COUNT) return nullptr;
    return ANIMATIONS[kind];
}

SlidingEffect* SlidingEffect::createSlidingEffect(int kind) {
    if (!animationName(kind)) {
        engine::log("SlidingEffect: no sparkle of kind %d", kind);
        return nullptr;
    }
    auto* effect = new SlidingEffect();
    // init must succeed before slidingEffectInit adds the armature as a child; a failure of either
    // gives null.
    if (!engine::finishCreate(effect, effect->init() && effect->slidingEffectInit())) {
        return nullptr;
    }
    effect->slidingExtraInit(kind);
    return effect;
}

bool SlidingEffect::slidingEffectInit() {
    engine::Armature* armature = engine::Armature::create(ARMATURE_NAME);
    if (!armature) return false;
    armature->setBlendFunc(engine::BlendFunc{BLEND_SRC, BLEND_DST});
    armature->setPosition(engine::Vec2(0, 0));
    addChild(armature);
    armature_ = armature;
    return true;
}

void SlidingEffect::slidingExtraInit(int kind) {
    engine::ArmatureAnimation* animation = armature_->getAnimation();
    animation->play(animationName(kind));
    // The armature is this node's child: the callback never outlives the node.
    animation->setMovementEventCallFunc([this](engine::Armature*, engine::MovementEventType type,
                                               const std::string&) { animationEvent(type); });
}

void SlidingEffect::animationEvent(engine::MovementEventType type) {
    // Being invisible is the signal SlidingLayer::removeFinished looks for when it picks a sparkle
    // to remove.
    if (type == engine::MovementEventType::COMPLETE) setVisible(false);
}
