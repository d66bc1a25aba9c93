#pragma once

#include "engine/platform/Application.h"

// The game's application object: fixes the screen and the frame rate at
// launch and runs the splash; pauses and resumes the game around the
// background.
class GameApplication : public engine::Application {
public:
    static constexpr float DESIGN_WIDTH = 480;
    static constexpr float DESIGN_HEIGHT = 800;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
