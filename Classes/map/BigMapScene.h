#pragma once

#include "engine/scene/Scene.h"

// The world-map scene: holds one BigMapLayer at z 0.
class BigMapScene : public engine::Scene {
public:
    // Autoreleased, already built; null when the map cannot be built.
    static BigMapScene* createScene();
    bool init() override;

private:
    BigMapScene() = default;
};
