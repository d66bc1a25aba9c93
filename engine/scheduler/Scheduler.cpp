/*
 * Runs callbacks by counting updates instead of adding up seconds, so timing does not drift with
 * dt. Timers sit in timers_ in running order and are also listed per target in targets_, which
 * holds the pause state. schedule fills both; update walks timers_ and lets runTimer make the
 * calls that are due. Removal happens in two stages: removeTimer marks the timer and takes it off
 * its target at once, and compact deletes it once no update is running.
 */
#include "engine/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/scheduler/FrameTime.h"

namespace engine {

struct Scheduler::Timer {
    std::shared_ptr<ScheduleCallback> callback;
    void* target = nullptr;
    // Points into targets_ while the timer is listed there and is null once it is removed, so
    // check `removed` before following it.
    TargetState* state = nullptr;
    std::string key;
    double intervalFrames = 0;
    double delayFrames = 0;
    unsigned int repeat = 0;
    std::uint64_t frames = 0;       // updates counted while not paused
    std::uint64_t calls = 0;        // calls made
    std::uint64_t scheduledAt = 0;  // update count when (re)scheduled
    bool removed = false;

    // Asked after `calls` was raised: with repeat 2, calls 1 and 2 leave more to come and call 3
    // is the last.
    bool hasCallsLeft() const { return repeat == REPEAT_FOREVER || calls <= repeat; }

    // Computed from the start each time, so rounding never adds up. With a delay of 3 frames and
    // an interval of 1.5, the calls fall due at 4.5, 6 and 7.5, that is in frames 5, 6 and 8.
    std::uint64_t dueFrame(std::uint64_t call) const {
        if (intervalFrames <= 0) return framesAtLeastOne(delayFrames) + call;
        return framesAtLeastOne(delayFrames + intervalFrames * static_cast<double>(call + 1));
    }
};

Scheduler::~Scheduler() {
    for (Timer* timer : timers_) delete timer;
}

void Scheduler::schedule(ScheduleCallback callback, void* target, float interval,
                         unsigned int repeat, float delay, bool paused, const std::string& key) {
    if (!callback) {
        log("Scheduler::schedule: empty callback for key \"%s\"", key.c_str());
        return;
    }
    // Timers keep a pointer to this entry; unordered_map does not move its elements when it
    // rehashes, so the pointer survives later insertions.
    TargetState& state = targets_[target];
    if (paused) state.paused = true;
    Timer* timer = findTimer(key, target);
    auto fresh = std::make_shared<ScheduleCallback>(std::move(callback));
    if (!timer) {
        timer = new Timer;
        timer->target = target;
        timer->state = &state;
        timer->key = key;
        timers_.push_back(timer);
        state.timers.push_back(timer);
    }
    // A callback that is running right now stays alive through its local copy
    // in runTimer, so replacing it here is safe.
    timer->callback = std::move(fresh);
    timer->intervalFrames = secondsToFrames(interval);
    timer->delayFrames = secondsToFrames(delay);
    timer->repeat = repeat;
    timer->frames = 0;
    timer->calls = 0;
    timer->scheduledAt = updateCount_;
}

void Scheduler::schedule(ScheduleCallback callback, void* target, float interval, bool paused,
                         const std::string& key) {
    schedule(std::move(callback), target, interval, REPEAT_FOREVER, 0, paused, key);
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, void* target) const {
    auto it = targets_.find(target);
    if (it == targets_.end()) return nullptr;
    for (Timer* timer : it->second.timers) {
        if (!timer->removed && timer->key == key) return timer;
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    if (Timer* timer = findTimer(key, target)) removeTimer(timer);
    compact();
}

void Scheduler::unscheduleAllForTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    // Works on a copy because removeTimer edits the target's list and, with the last timer of an
    // unpaused target, erases the entry holding it.
    std::vector<Timer*> timers = it->second.timers;
    for (Timer* timer : timers) removeTimer(timer);
    compact();
}

void Scheduler::unscheduleAll() {
    std::vector<Timer*> timers = timers_;
    for (Timer* timer : timers) removeTimer(timer);
    compact();
}

bool Scheduler::isScheduled(const std::string& key, void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::pauseTarget(void* target) { targets_[target].paused = true; }

void Scheduler::pauseTargetIfKnown(void* target) {
    auto it = targets_.find(target);
    if (it != targets_.end()) it->second.paused = true;
}

void Scheduler::resumeTarget(void* target) {
    auto it = targets_.find(target);
    if (it == targets_.end()) return;
    it->second.paused = false;
    // An entry without timers existed only for its pause flag, so it can go now.
    if (it->second.timers.empty()) targets_.erase(it);
}

bool Scheduler::isTargetPaused(void* target) const {
    auto it = targets_.find(target);
    return it != targets_.end() && it->second.paused;
}

void Scheduler::forgetTarget(void* target) {
    unscheduleAllForTarget(target);
    auto it = targets_.find(target);
    if (it != targets_.end() && it->second.timers.empty()) targets_.erase(it);
}

void Scheduler::removeTimer(Timer* timer) {
    if (timer->removed) return;
    timer->removed = true;
    eraseFromTarget(timer);
    needsCompaction_ = true;
}

void Scheduler::eraseFromTarget(Timer* timer) {
    TargetState* state = timer->state;
    auto& list = state->timers;
    list.erase(std::remove(list.begin(), list.end(), timer), list.end());
    // Destroys the list and the state together, so neither may be used past this line. A paused
    // target keeps its entry, which is what lets the pause outlive the timers.
    if (list.empty() && !state->paused) targets_.erase(timer->target);
    timer->state = nullptr;
}

void Scheduler::compact() {
    // Deleting a timer destroys its callback, whose captures may release
    // objects that call back into the scheduler; so unlink first, delete after.
    while (needsCompaction_ && !updating_) {
        needsCompaction_ = false;
        std::vector<Timer*> dead;
        // The partition keeps the running order of the live timers and gathers every removed
        // pointer at the end; std::remove_if would leave unspecified values there, and the deletes
        // below need the real ones.
        auto keep = std::stable_partition(timers_.begin(), timers_.end(),
                                          [](const Timer* t) { return !t->removed; });
        dead.assign(keep, timers_.end());
        timers_.erase(keep, timers_.end());
        for (Timer* timer : dead) delete timer;
    }
}

void Scheduler::update(float dt) {
    ++updateCount_;
    updating_ = true;
    // Timers added during this update sit past `count` or carry this update's
    // number; either way they wait for the next one.
    const std::size_t count = timers_.size();
    // Goes by index because a callback may add timers and make the vector reallocate. Entries
    // below `count` stay put, since compact does nothing while updating_ is set.
    for (std::size_t i = 0; i < count; ++i) runTimer(timers_[i], dt);
    updating_ = false;
    compact();
}

void Scheduler::runTimer(Timer* timer, float dt) {
    if (timer->removed || timer->scheduledAt == updateCount_ || timer->state->paused) return;
    ++timer->frames;
    // All conditions are tested again after each call, as the callback may remove, reschedule or
    // pause its own timer. With an interval of half a frame, calls 0 and 1 are both due in frame
    // 1, so the loop runs twice.
    while (!timer->removed && timer->scheduledAt != updateCount_ && !timer->state->paused &&
           timer->frames >= timer->dueFrame(timer->calls)) {
        ++timer->calls;
        std::shared_ptr<ScheduleCallback> callback = timer->callback;
        // The last call unschedules first, so the callback may schedule the
        // same key again as a new entry.
        if (!timer->hasCallsLeft()) removeTimer(timer);
        (*callback)(dt);
    }
}

void Scheduler::reset() {
    unscheduleAll();
    // unscheduleAll keeps the entries of paused targets; this drops them too.
    targets_.clear();
    updateCount_ = 0;
}

}  // namespace engine
