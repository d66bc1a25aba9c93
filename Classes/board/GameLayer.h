#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The level layer. The bubble board is not built yet: the scene holds an
// empty layer, so the loading screen has a target to fade to.
class GameLayer : public engine::Layer {
public:
    // A new level scene holding a new level layer; null when it cannot be set up.
    static engine::Scene* scene();
    static GameLayer* create();
    bool init() override;

private:
    GameLayer() = default;
};
