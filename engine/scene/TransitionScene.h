#pragma once

#include "engine/scene/Scene.h"

namespace engine {

// A scene that leads from the running scene to a new one over a duration.
// The Director makes it the running scene in step 4 of a frame; the incoming
// scene enters then (its actions and schedules run during the transition),
// the outgoing one keeps running. The transition steps in the following
// frames; in the frame of its last step (d seconds = n frames) the Director,
// in step 4, lets the outgoing scene exit and releases it, and the incoming
// scene becomes the running scene (onEnterTransitionDidFinish).
class TransitionScene : public Scene {
public:
    bool initWithDuration(float duration, Scene* incoming);
    ~TransitionScene() override;

    TransitionScene* asTransition() override { return this; }
    Scene* getInScene() const { return inScene_; }
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    // 0 when the transition starts, 1 at its last step.
    float getProgress() const { return progress_; }
    bool isFinished() const { return finished_; }

    void onEnter() override;

    // Director side.
    void setOutScene(Scene* outgoing);
    // Drops the references to both scenes (after they have been handed on).
    void releaseScenes();

protected:
    TransitionScene() = default;
    // Called at every step with the progress.
    virtual void onProgress(float progress);

private:
    Scene* inScene_ = nullptr;   // retained
    Scene* outScene_ = nullptr;  // retained
    float duration_ = 0;
    float progress_ = 0;
    bool finished_ = false;
};

}  // namespace engine
