#pragma once

#include "engine/scene/Scene.h"

// The splash scene: holds one LogoLayer.
class LogoScene : public engine::Scene {
public:
    // Null when the scene or its layer cannot be set up.
    static LogoScene* createLogoScene();
    bool init() override;

private:
    LogoScene() = default;
};
