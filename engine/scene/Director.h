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
class TransitionScene;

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
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return designSize_; }
    // FIXED_WIDTH: design width x (design width * frame height / frame width).
    // EXACT_FIT: the design size.
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const { return Vec2::ZERO; }
    Size getWinSize() const { return getVisibleSize(); }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }
    void setDepthTest(bool on) { depthTest_ = on; }
    bool isDepthTest() const { return depthTest_; }

    // The first scene; it enters at once (a scene already running is replaced
    // as by replaceScene, with a log line).
    void runWithScene(Scene* scene);
    // Takes effect in step 4 of the frame (of the next frame when called
    // between frames); the last request before then wins. The outgoing scene
    // exits, is cleaned up and released; a TransitionScene instead becomes the
    // running scene and hands over when it ends.
    void replaceScene(Scene* scene);
    // While a transition runs, the transition itself.
    Scene* getRunningScene() const { return runningScene_; }
    bool isSendCleanupToScene() const { return sendCleanupToScene_; }
    // True from the frame a transition starts until the frame it ends; the
    // dispatcher drops input meanwhile.
    bool isInTransition() const;

    // One frame (nothing while paused). Frames are numbered from 1; during
    // frame k getTotalFrames() is k.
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
    // Pictures are decoded to pixels only while a renderer is attached.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }

    // Drops every scene, schedule, action and listener and restores defaults
    // (frame counter 0, 480 x 800, not paused, no renderer); used between
    // tests and by the runner. Scenes exit and are released.
    void reset();

private:
    Director();
    void applySceneChanges();
    void applyPendingScene();
    void completeTransition(TransitionScene* transition);
    void exitAndRelease(Scene* scene);

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;
    Renderer* renderer_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    bool sendCleanupToScene_ = false;
    Size frameSize_{480, 800};
    Size designSize_{480, 800};
    ResolutionPolicy policy_ = ResolutionPolicy::FIXED_WIDTH;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    bool depthTest_ = false;
    bool paused_ = false;
    bool endRequested_ = false;
    std::uint64_t totalFrames_ = 0;
};

}  // namespace engine
