#pragma once

#include "engine/scene/Scene.h"

// The loading scene: holds the one Loading layer.
class LoadScene : public engine::Scene {
public:
    // Null when the scene or its layer cannot be set up.
    static LoadScene* createLoadScene();
    bool init() override;

private:
    LoadScene() = default;
};
