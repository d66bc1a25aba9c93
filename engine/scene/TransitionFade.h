#pragma once

#include "engine/base/Color.h"
#include "engine/scene/TransitionScene.h"

namespace engine {

class LayerColor;

// Fades through a colour (black by default): during the first half the
// outgoing scene shows under a cover that turns opaque, during the second
// half the incoming one shows under a cover that clears.
class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene);
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color);
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld,
               std::uint8_t parentOpacity) override;
    // Opacity of the cover now.
    std::uint8_t getCoverOpacity() const;

protected:
    TransitionFade() = default;
    void onProgress(float progress) override;

private:
    LayerColor* cover_ = nullptr;  // a child
};

}  // namespace engine
