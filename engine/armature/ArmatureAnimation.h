#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/armature/ArmatureData.h"
#include "engine/armature/MovementEventType.h"

namespace engine {

class Armature;
class Bone;

using MovementEventCallback =
    std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;
using FrameEventCallback = std::function<void(Bone* bone, const std::string& eventName,
                                              int originFrameIndex, int currentFrameIndex)>;

// Plays an armature's animations, one animation frame per engine frame at
// speed scale 1. Timing (docs/engine.md, "Armatures"): play() called in
// engine frame k, or between frames k and k + 1, sends nothing itself; the
// player's first step comes in frame k + 1 and reaches frame 0 (START, then
// the events of frame 0); each later frame reaches the next animation frame
// and sends its events. The step that reaches the last frame L - 1 (engine
// frame k + L) also sends COMPLETE (non-looping; playing stops) or
// LOOP_COMPLETE (looping; frame 0 comes again in the next engine frame).
//
// The player is a per-frame callback of the armature node's, scheduled while
// something plays, so it waits until the armature is in the running scene and
// ends with the armature's cleanup. Callbacks stay installed across plays;
// inside one it is safe to play, stop, change callbacks, or remove (and so
// release) the armature.
class ArmatureAnimation {
public:
    static constexpr float MAX_SPEED_SCALE = 100.0f;

    explicit ArmatureAnimation(Armature* armature);
    ~ArmatureAnimation();
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // loop: -1 (any negative) the file's flag, 0 once, 1 (any positive)
    // looped. durationTo (blend time) does not change timing. An unknown
    // name is logged and ends at once: what played stops and the first step
    // sends only COMPLETE (never LOOP_COMPLETE), so a wait for it goes on.
    void play(const std::string& name, int durationTo = -1, int loop = -1);
    // The animation at `index` in file order; out of range is logged and
    // ends at once like an unknown name (its movement ID is empty).
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Ends the current play without an event.
    void stop();
    // Holds the current frame; no events while paused.
    void pause();
    void resume();

    // From play() until COMPLETE or stop(); false while paused.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isComplete() const { return complete_; }
    // The animation last started; empty before the first play().
    const std::string& getCurrentMovementID() const { return movementID_; }
    // The animation frame reached last (0 right after play()).
    int getCurrentFrameIndex() const { return currentFrame_; }
    // Frames of the current animation; 0 before the first play().
    int getRawDuration() const { return length_; }
    int getMovementCount() const;

    // Animation frames per engine frame, clamped to 0 .. MAX_SPEED_SCALE
    // (not a number counts as 0). 0 holds the frame; START still comes.
    void setSpeedScale(float speedScale);
    float getSpeedScale() const { return speedScale_; }

    void setMovementEventCallFunc(MovementEventCallback callback);
    void setFrameEventCallFunc(FrameEventCallback callback);

    // The per-frame step (called by the armature's schedule).
    void update(float dt);

private:
    // A null animation (one the armature lacks) ends in its first step.
    void start(const AnimationData* animation, const std::string& name, int loop);
    // Reaches `frame`, sending its events and, at the last frame, the end of
    // the pass. False when the step must end (the play ended or was replaced).
    bool reachFrame(int frame, std::uint64_t generation);
    // Ends the play with COMPLETE.
    void finish(std::uint64_t generation);
    bool sendMovementEvent(MovementEventType type, std::uint64_t generation);
    void unscheduleStep();
    static std::uint64_t frameStamp();

    Armature* armature_;
    std::shared_ptr<const ArmatureData> data_;
    const AnimationData* animation_ = nullptr;
    MovementEventCallback movementCallback_;
    FrameEventCallback frameCallback_;
    std::string movementID_;
    int length_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool started_ = false;  // START has been sent for the current play
    int currentFrame_ = 0;
    float progress_ = 0;  // animation frames owed to the next steps
    float speedScale_ = 1;
    // Changes with every play() and stop(), so a step whose play was replaced
    // by a callback stops at once.
    std::uint64_t generation_ = 0;
    std::uint64_t playStamp_ = 0;
};

}  // namespace engine
