#pragma once

#include <cstdint>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

enum class ResolutionPolicy { FIXED_WIDTH, EXACT_FIT };

// Owns the frame loop. One frame (mainLoop), in this order: actions step;
// per-frame callbacks and timers; the main-thread queue; a pending scene
// change takes effect; drawing when a renderer is attached; the autorelease
// pool is drained.
class Director {
public:
    static Director* getInstance();
    static constexpr float FRAME_SECONDS = 1.0f / 60.0f;

    // Device frame in pixels; the design width stays 480 and the visible
    // height follows the aspect (headless default 480 x 800).
    void setFrameSize(float width, float height);
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return getVisibleSize(); }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    void runWithScene(Scene* scene);
    // Takes effect in step 4 of the frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }

    // One frame.
    void mainLoop();
    void stepFrames(int frames);
    std::uint64_t getTotalFrames() const { return totalFrames_; }

    // While paused no frames run (background).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // The program's request to end; the host or runner reads it.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }

    // Drops every scene, schedule, action and listener and restores defaults;
    // used between tests and by the runner.
    void reset();

private:
    Director();
    void applyPendingScene();

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    Size frameSize_{480, 800};
    Size designSize_{480, 800};
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool depthTest_ = false;
    bool paused_ = false;
    bool endRequested_ = false;
    std::uint64_t totalFrames_ = 0;
};

}  // namespace engine
