#pragma once

#include "engine/scene/Scene.h"

// The title scene: holds one CoverLayer at z 0.
class CoverScene : public engine::Scene {
public:
    // Autoreleased, already built; null when building fails.
    static CoverScene* createScene();
    bool init() override;

private:
    CoverScene() = default;
};
