#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Per-frame and interval callbacks, keyed by (target, key). Callbacks run in
// the order they were scheduled; a callback added while the scheduler runs
// first runs in the next frame; a removed one never runs again.
//
// Timing is counted in frames: a timer's frame count starts at 0 when it is
// scheduled and grows by one in every update in which its target is not
// paused. Call i (from 0) is due in frame max(1, ceil(D + I * (i + 1))) of
// that count, where D and I are delay and interval in frames (FrameTime.h:
// seconds * 60, within 1e-4 of a whole number taken as that number); with
// interval 0 call i is due in frame max(1, ceil(D)) + i. Every due call runs,
// so an interval shorter than a frame gives several calls in one frame. The
// dt handed to every call is one frame (1/60 s).
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // interval 0 = every frame. The first call comes once delay + interval
    // has passed, then every interval (several calls in one frame when the
    // interval is shorter than a frame). `repeat` counts the calls after the
    // first. Scheduling an existing (target, key) keeps one entry, in its old
    // place, with the new callback and timing counted afresh. `paused` true
    // pauses the target (as pauseTarget); false leaves its state alone.
    void schedule(ScheduleCallback callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(ScheduleCallback callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    // A target's pause state outlives its timers: a target paused before it
    // schedules anything stays paused until resumed.
    void pauseTarget(void* target);
    // Pauses a target that has timers or a pause state; leaves one with
    // neither without a trace (a node leaving the scene: whatever it schedules
    // while away is scheduled paused).
    void pauseTargetIfKnown(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;
    // Drops every trace of a target (its timers and pause state); called when
    // the target is destroyed so a new object at the same address starts clean.
    void forgetTarget(void* target);

    // Runs one frame of callbacks.
    void update(float dt);
    // Number of updates run so far.
    std::uint64_t getUpdateCount() const { return updateCount_; }
    // Clears everything and the update count (Director::reset).
    void reset();

private:
    struct Timer;
    struct TargetState {
        bool paused = false;
        std::vector<Timer*> timers;
    };

    Timer* findTimer(const std::string& key, void* target) const;
    void removeTimer(Timer* timer);
    void eraseFromTarget(Timer* timer);
    void compact();
    void runTimer(Timer* timer, float dt);

    std::vector<Timer*> timers_;  // scheduling order
    std::unordered_map<void*, TargetState> targets_;
    std::uint64_t updateCount_ = 0;
    bool updating_ = false;
    bool needsCompaction_ = false;
};

}  // namespace engine
