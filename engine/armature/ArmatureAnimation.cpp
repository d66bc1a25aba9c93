/*
 * Steps through an armature's animation frames from a scheduled per-frame callback and reports
 * events on the way. A play sets the state and schedules update(), which turns the speed scale
 * into frames reached; reachFrame() sends a frame's events and handles the end of a pass.
 * Callbacks may replay or stop at any point, so each step carries the generation_ it began with
 * and gives up once that has changed.
 */
#include "engine/armature/ArmatureAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/armature/Armature.h"
#include "engine/armature/Bone.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

// One key for every play, so that isScheduled() can tell whether the step is already in place.
const char* const STEP_KEY = "ArmatureAnimation::update";

}  // namespace

ArmatureAnimation::ArmatureAnimation(Armature* armature)
    : armature_(armature), data_(armature->getArmatureData()) {}

ArmatureAnimation::~ArmatureAnimation() = default;

void ArmatureAnimation::play(const std::string& name, int /*durationTo*/, int loop) {
    const AnimationData* animation = data_ ? data_->findAnimation(name) : nullptr;
    if (!animation) {
        log("ArmatureAnimation: armature \"%s\" has no animation \"%s\"",
            armature_->getName().c_str(), name.c_str());
    }
    start(animation, name, loop);
}

void ArmatureAnimation::playWithIndex(int index, int /*durationTo*/, int loop) {
    if (index < 0 || index >= getMovementCount()) {
        log("ArmatureAnimation: armature \"%s\" has no animation %d", armature_->getName().c_str(),
            index);
        start(nullptr, "", loop);
        return;
    }
    const AnimationData& animation = data_->animations[static_cast<std::size_t>(index)];
    start(&animation, animation.name, loop);
}

void ArmatureAnimation::start(const AnimationData* animation, const std::string& name, int loop) {
    // Outdates a step that is still under way, as when a callback calls play().
    ++generation_;
    animation_ = animation;
    movementID_ = name;
    length_ = animation ? animation->length : 0;
    loop_ = animation && (loop < 0 ? animation->loop : loop > 0);
    playing_ = true;
    paused_ = false;
    complete_ = false;
    started_ = false;
    currentFrame_ = 0;
    progress_ = 0;
    playStamp_ = frameStamp();
    // A replay in mid-play finds the step still scheduled and keeps it; after stop() or finish()
    // it is scheduled anew.
    if (!armature_->isScheduled(STEP_KEY)) {
        armature_->schedule([this](float dt) { update(dt); }, STEP_KEY);
    }
}

void ArmatureAnimation::stop() {
    ++generation_;
    playing_ = false;
    paused_ = false;
    unscheduleStep();
}

// With nothing playing this leaves paused_ false.
void ArmatureAnimation::pause() { paused_ = playing_; }

void ArmatureAnimation::resume() { paused_ = false; }

int ArmatureAnimation::getMovementCount() const {
    return data_ ? static_cast<int>(data_->animations.size()) : 0;
}

void ArmatureAnimation::setSpeedScale(float speedScale) {
    // NaN is caught first because std::clamp would hand it back unchanged.
    speedScale_ = std::isnan(speedScale) ? 0 : std::clamp(speedScale, 0.0f, MAX_SPEED_SCALE);
}

void ArmatureAnimation::setMovementEventCallFunc(MovementEventCallback callback) {
    movementCallback_ = std::move(callback);
}

void ArmatureAnimation::setFrameEventCallFunc(FrameEventCallback callback) {
    frameCallback_ = std::move(callback);
}

void ArmatureAnimation::update(float /*dt*/) {
    if (!playing_ || paused_) return;
    // A play started in this frame takes its first step in the next one.
    if (frameStamp() == playStamp_) return;
    // A callback may remove and release the armature; it lives until the
    // step has returned.
    RefPtr<Armature> keepAlive(armature_);
    const std::uint64_t generation = generation_;
    if (!animation_) {
        // Nothing to play: end at once, so whoever waits for the end goes on.
        finish(generation);
        return;
    }
    // The first step goes to START and frame 0 alone; the speed scale counts from the second step
    // on.
    if (!started_) {
        started_ = true;
        if (!sendMovementEvent(MovementEventType::START, generation)) return;
        reachFrame(0, generation);
        return;
    }
    // Fractions carry over: at speed 2.5 one step reaches 2 frames and keeps 0.5, the next has 3.0
    // and reaches 3.
    progress_ += speedScale_;
    // A callback may pause between two frames; what is left in progress_ is then played after
    // resume().
    while (progress_ >= 1 && !paused_) {
        progress_ -= 1;
        int next = currentFrame_ + 1 >= length_ ? 0 : currentFrame_ + 1;
        if (!reachFrame(next, generation)) return;
    }
}

bool ArmatureAnimation::reachFrame(int frame, std::uint64_t generation) {
    currentFrame_ = frame;
    for (const FrameEventData& event : animation_->events) {
        if (event.frame < frame) continue;
        // Events are sorted by frame, so nothing further on can match.
        if (event.frame > frame) break;
        if (frameCallback_) {
            Bone* bone = armature_->getBone(event.bone);
            // An event naming an unknown bone goes to the first bone, which is null if the
            // armature has none.
            if (!bone) bone = armature_->getFirstBone();
            // A copy: the callback may replace itself. The event lives in
            // data_, which stays through a replay inside the callback.
            FrameEventCallback callback = frameCallback_;
            callback(bone, event.name, event.frame, frame);
            // The callback started another play or stopped this one, so its remaining events are
            // dropped.
            if (generation != generation_) return false;
        }
    }
    // With length 1, frame 0 is also the last, so the pass ends in the same step that sent START.
    if (frame < length_ - 1) return true;
    if (loop_) return sendMovementEvent(MovementEventType::LOOP_COMPLETE, generation);
    finish(generation);
    return false;
}

void ArmatureAnimation::finish(std::uint64_t generation) {
    // State and schedule are settled before COMPLETE goes out. A callback that calls play() then
    // schedules a fresh step, and nothing afterwards undoes it.
    playing_ = false;
    complete_ = true;
    unscheduleStep();
    sendMovementEvent(MovementEventType::COMPLETE, generation);
}

bool ArmatureAnimation::sendMovementEvent(MovementEventType type, std::uint64_t generation) {
    if (movementCallback_) {
        // Both are copied because the callback may install another one or start a play that
        // overwrites movementID_.
        MovementEventCallback callback = movementCallback_;
        std::string movementID = movementID_;
        callback(armature_, type, movementID);
    }
    return generation == generation_;
}

void ArmatureAnimation::unscheduleStep() {
    if (armature_->isScheduled(STEP_KEY)) armature_->unschedule(STEP_KEY);
}

std::uint64_t ArmatureAnimation::frameStamp() { return Director::getInstance()->getTotalFrames(); }

}  // namespace engine
