#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Touch;
}

// The touch sparkle: a full-screen layer over the title and the world map
// that answers every touch with small armature sparkles, one where a finger
// goes down, one where it lifts and a smaller one on every second movement.
// It claims touches without swallowing them, so what lies beneath works as
// if it were not there. Finished sparkles hide themselves; the layer removes
// one per frame.
class SlidingLayer : public engine::Layer {
public:
    static constexpr const char* ARMATURE_FILE = "fla.ExportJson";
    static constexpr const char* ARMATURE_PICTURE = "fla0.png";
    static constexpr const char* ARMATURE_SHEET = "fla0.plist";
    // Tag and z of every sparkle on the layer.
    static constexpr int SPARKLE_TAG = 0;
    static constexpr float MOVE_SPARKLE_SCALE = 0.75f;

    static SlidingLayer* createSliding();
    bool init() override;

    // low + r mod (high - low + 1) for a random 32-bit r: low to high, both
    // included. `high` below `low` gives `low`.
    static int getRandom(int low, int high);

private:
    SlidingLayer() = default;

    void setView();
    bool touchBegan(engine::Touch* touch);
    void touchMoved(engine::Touch* touch);
    void touchEnded(engine::Touch* touch);
    // A sparkle at the touch, randomly turned; false when none can be made.
    void addSparkle(engine::Touch* touch, float scale);
    // Removes the oldest finished sparkle, at most one a frame.
    void removeFinished(float dt);

    // A missing armature is reported once per layer, not on every touch.
    bool missingReported_ = false;
};
