/*
 * Drives the program one fixed-length frame at a time and owns the change from one scene to the
 * next. Requests only park a retained scene in nextScene_; the swap happens at a set point in the
 * frame, after game code has run and before drawing, so the new scene is drawn in that same frame.
 * A transition temporarily takes the place of the running scene while it holds both the outgoing
 * and incoming ones. The Director keeps one reference to each scene in its two slots, and the
 * steps below pass those references along.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionScene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/textures/TextureCache.h"

namespace engine {

Director* Director::getInstance() {
    // Never destroyed: nodes released during static destruction still reach it.
    static Director* instance = new Director;
    return instance;
}

Director::Director()
    : scheduler_(new Scheduler),
      actionManager_(new ActionManager),
      eventDispatcher_(new EventDispatcher) {}

void Director::setFrameSize(float width, float height) {
    // Written as a negated comparison so that NaN is refused too. The check also keeps the
    // division in getVisibleSize away from zero.
    if (!(width > 0) || !(height > 0)) {
        log("Director::setFrameSize: ignoring %g x %g", width, height);
        return;
    }
    frameSize_ = Size(width, height);
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0) || !(height > 0)) {
        log("Director::setDesignResolutionSize: ignoring %g x %g", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
}

Size Director::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::EXACT_FIT) return designSize_;
    // The design height plays no part here: a 1080 x 1920 frame with design width 480 gives 480 x
    // 853.3.
    return Size(designSize_.width, designSize_.width * frameSize_.height / frameSize_.width);
}

bool Director::isInTransition() const {
    return runningScene_ && runningScene_->asTransition() != nullptr;
}

void Director::runWithScene(Scene* scene) {
    if (!scene) {
        log("Director::runWithScene: null scene");
        return;
    }
    if (runningScene_) {
        log("Director::runWithScene: a scene is already running; replacing it");
        replaceScene(scene);
        return;
    }
    nextScene_ = scene;
    scene->retain();
    // Nothing is running yet, so there is no need to wait for the frame's scene step.
    applyPendingScene();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("Director::replaceScene: null scene");
        return;
    }
    if (scene == runningScene_) {
        log("Director::replaceScene: the scene is already running");
        return;
    }
    // Retaining before releasing keeps the scene alive when the same one is requested twice in a
    // row.
    scene->retain();
    if (nextScene_) nextScene_->release();
    nextScene_ = scene;
    sendCleanupToScene_ = true;
}

void Director::mainLoop() {
    if (paused_) return;
    // Counted before any callback runs, so callbacks see the number of the current frame; paused
    // calls are not counted.
    ++totalFrames_;
    const float dt = FRAME_SECONDS;
    actionManager_->update(dt);
    scheduler_->update(dt);
    MainThreadQueue::instance().drain();
    applySceneChanges();
    if (renderer_ && runningScene_) {
        renderer_->beginFrame();
        runningScene_->visit(*renderer_, AffineTransform(), 255);
        renderer_->endFrame();
    }
    // Drained last, so objects autoreleased during the frame stay valid until it has been drawn.
    AutoreleasePool::instance().drain();
}

void Director::stepFrames(int frames) {
    for (int i = 0; i < frames; ++i) mainLoop();
}

void Director::applySceneChanges() {
    TransitionScene* transition = runningScene_ ? runningScene_->asTransition() : nullptr;
    // A transition that has ended hands over; one cut short by a new request
    // hands over at once, so the request leaves from its incoming scene.
    if (transition && (transition->isFinished() || nextScene_)) completeTransition(transition);
    // After a hand-over runningScene_ is already the incoming scene, and the request is compared
    // with that one.
    if (nextScene_) applyPendingScene();
}

void Director::applyPendingScene() {
    Scene* next = nextScene_;  // the reference moves to runningScene_
    // Cleared before any scene callback, so a replaceScene made from onEnter or onExit is kept for
    // a later frame.
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    TransitionScene* transition = next->asTransition();
    // Also refuses a transition that leads to the scene already running. The release gives back
    // the reference taken with the request.
    if (next == old || (transition && old && transition->getInScene() == old)) {
        log("Director: the scene asked for is already running");
        next->release();
        return;
    }
    if (transition) {
        transition->setOutScene(old);
        runningScene_ = transition;
        if (old) {
            // The outgoing scene is only told that its exit has begun; its onExit waits for
            // completeTransition.
            old->onExitTransitionDidStart();
            old->release();  // the transition holds it now
        }
        transition->onEnter();
        return;
    }
    runningScene_ = next;
    // The old scene exits before the new one enters, while getRunningScene() already returns the
    // new one.
    if (old) exitAndRelease(old);
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::completeTransition(TransitionScene* transition) {
    // Keeps the transition alive until the end, since the Director's own reference is dropped
    // midway.
    RefPtr<TransitionScene> keep(transition);
    Scene* in = transition->getInScene();
    Scene* out = transition->getOutScene();
    if (out) {
        if (out->isRunning()) out->onExit();
        out->cleanup();
    }
    transition->onExit();
    transition->cleanup();
    // Must come before releaseScenes(), which makes the transition let go of the incoming scene.
    in->retain();
    runningScene_ = in;
    transition->release();  // the running-scene reference
    transition->releaseScenes();
    in->onEnterTransitionDidFinish();
}

void Director::exitAndRelease(Scene* scene) {
    if (scene->isRunning()) {
        scene->onExitTransitionDidStart();
        scene->onExit();
    }
    // Cleanup runs even for a scene that never entered, and before the release that may destroy
    // it.
    scene->cleanup();
    scene->release();
}

void Director::pause() { paused_ = true; }

void Director::resume() { paused_ = false; }

void Director::reset() {
    if (nextScene_) {
        Scene* pending = nextScene_;
        nextScene_ = nullptr;
        pending->release();
    }
    if (runningScene_) {
        Scene* running = runningScene_;
        // The slot is emptied first, so exit callbacks find no running scene.
        runningScene_ = nullptr;
        if (TransitionScene* transition = running->asTransition()) {
            RefPtr<TransitionScene> keep(transition);
            // Both scenes of an unfinished transition are shut down here, because exitAndRelease
            // below handles only the transition itself.
            for (Scene* scene : {transition->getOutScene(), transition->getInScene()}) {
                if (!scene) continue;
                if (scene->isRunning()) scene->onExit();
                scene->cleanup();
            }
            transition->releaseScenes();
        }
        exitAndRelease(running);
    }
    actionManager_->reset();
    scheduler_->reset();
    eventDispatcher_->removeAllEventListeners();
    eventDispatcher_->setEnabled(true);
    // Goes through the setter so that the texture cache stops decoding pixels as well.
    setRenderer(nullptr);
    sendCleanupToScene_ = false;
    frameSize_ = Size(480, 800);
    designSize_ = Size(480, 800);
    policy_ = ResolutionPolicy::FIXED_WIDTH;
    animationInterval_ = 1.0 / 60.0;
    displayStats_ = false;
    depthTest_ = false;
    paused_ = false;
    endRequested_ = false;
    totalFrames_ = 0;
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer;
    TextureCache::getInstance()->setDecodesPixels(renderer != nullptr);
}

}  // namespace engine
