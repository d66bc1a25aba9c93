/*
 * Derives a cover layer's opacity from the transition's progress and picks the scene drawn beneath
 * it. Both switch at 0.5, so the scenes swap while the cover is opaque. initWithDuration has to
 * succeed first, since it creates the cover that the other methods use.
 */
#include "engine/scene/TransitionFade.h"

#include <cmath>

#include "engine/scene/LayerColor.h"

namespace engine {

TransitionFade* TransitionFade::create(float duration, Scene* scene) {
    return create(duration, scene, Color3B::BLACK);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    auto* transition = new TransitionFade;
    if (!transition->initWithDuration(duration, scene, color)) {
        transition->release();
        return nullptr;
    }
    transition->autorelease();
    return transition;
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    cover_ = LayerColor::create(Color4B(color.r, color.g, color.b, 0));
    if (!cover_) return false;
    cover_->setName("TransitionFade.cover");
    addChild(cover_, 1);
    return true;
}

void TransitionFade::onProgress(float progress) {
    // Rises to 1 at the midpoint and falls again: progress 0.25 and 0.75 both give 0.5, stored as
    // 128. Progress beyond 1 turns negative here and is clamped to 0 below.
    float opaque = progress < 0.5f ? progress * 2 : (1 - progress) * 2;
    long value = std::lround(opaque * 255);
    cover_->setOpacity(static_cast<std::uint8_t>(value < 0 ? 0 : value > 255 ? 255 : value));
}

std::uint8_t TransitionFade::getCoverOpacity() const { return cover_->getOpacity(); }

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentToWorld,
                           std::uint8_t parentOpacity) {
    // Exactly 0.5 already selects the incoming scene, as does a missing outgoing one.
    Scene* shown = getProgress() < 0.5f && getOutScene() ? getOutScene() : getInScene();
    if (shown) shown->visit(renderer, parentToWorld, parentOpacity);
    TransitionScene::visit(renderer, parentToWorld, parentOpacity);
}

}  // namespace engine
