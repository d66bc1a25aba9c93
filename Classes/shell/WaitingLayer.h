#pragma once

#include "engine/scene/LayerColor.h"

// The full-screen overlay shown while a leaderboard request of the world map
// runs: a dark layer, the mascot's loading animation and a line of text. It
// takes every touch, so nothing under it can be pressed until its user
// removes it.
class WaitingLayer : public engine::LayerColor {
public:
    static constexpr const char* ARMATURE_FILE = "pangding.ExportJson";
    static constexpr const char* ARMATURE_NAME = "pangding";
    static constexpr const char* MOVEMENT_NAME = "load";
    static constexpr const char* TEXT = "网络请求中......";
    static constexpr float FONT_SIZE = 25;
    static constexpr float TEXT_BELOW_CENTRE = 200;

    // Built and autoreleased; null when the colour layer cannot be set up.
    static WaitingLayer* create();
    ~WaitingLayer() override;
    bool init() override;

private:
    WaitingLayer() = default;
};
