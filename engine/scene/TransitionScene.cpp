/*
 * Holds the incoming and outgoing scenes and runs one action on itself that reports progress and
 * then marks the transition finished. initWithDuration comes first and keeps the incoming scene;
 * onEnter then starts that scene and the timed action. releaseScenes, which the destructor also
 * runs, gives up both scenes.
 */
#include "engine/scene/TransitionScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/CustomAction.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"

namespace engine {

bool TransitionScene::initWithDuration(float duration, Scene* incoming) {
    if (!incoming) {
        log("TransitionScene: null incoming scene");
        return false;
    }
    if (incoming->asTransition()) {
        log("TransitionScene: the incoming scene is itself a transition");
        return false;
    }
    if (!Scene::init()) return false;
    // Negative and NaN durations become 0, since neither compares greater than 0.
    duration_ = duration > 0 ? duration : 0;
    assignRetained(inScene_, incoming);
    return true;
}

TransitionScene::~TransitionScene() { releaseScenes(); }

void TransitionScene::setOutScene(Scene* outgoing) { assignRetained(outScene_, outgoing); }

void TransitionScene::releaseScenes() {
    assignRetained(inScene_, static_cast<Scene*>(nullptr));
    assignRetained(outScene_, static_cast<Scene*>(nullptr));
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (inScene_ && !inScene_->isRunning()) inScene_->onEnter();
    progress_ = 0;
    finished_ = false;
    onProgress(0);
    // The sequence sets finished_ only after the timed action has ended, so isFinished() turns
    // true after the last onProgress call.
    runAction(Sequence::create(CustomAction::create(duration_,
                                                    [this](float t) {
                                                        progress_ = t;
                                                        onProgress(t);
                                                    }),
                               CallFunc::create([this] { finished_ = true; }), nullptr));
}

void TransitionScene::onProgress(float) {}

}  // namespace engine
