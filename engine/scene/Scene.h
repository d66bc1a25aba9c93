#pragma once

#include "engine/scene/Node.h"

namespace engine {

class TransitionScene;

// Root of a scene graph: the visible size, anchor in the middle, its corner
// at its position.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

    // Non-null for transitions.
    virtual TransitionScene* asTransition() { return nullptr; }

protected:
    Scene() = default;
};

}  // namespace engine
