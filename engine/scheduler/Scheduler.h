#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace engine {

// Per-frame and interval callbacks, keyed by (target, key). Callbacks run in
// the order they were scheduled; a callback added while the scheduler runs
// first runs in the next frame; a removed one never runs again.
class Scheduler {
public:
    static constexpr unsigned int REPEAT_FOREVER = UINT_MAX - 1;

    // interval 0 = every frame. The first call comes once delay + interval
    // has passed, then every interval (several calls in one frame when the
    // interval is shorter than a frame). `repeat` counts the calls after the
    // first. Scheduling an existing (target, key) keeps one entry, in its old
    // place, with the new timing.
    void schedule(ScheduleCallback callback, void* target, float interval, unsigned int repeat,
                  float delay, bool paused, const std::string& key);
    void schedule(ScheduleCallback callback, void* target, float interval, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, void* target) const;

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target) const;

    // Runs one frame of callbacks.
    void update(float dt);

private:
    struct Timer;
    std::vector<Timer*> timers_;
    std::vector<void*> pausedTargets_;
    bool updating_ = false;
};

}  // namespace engine
