/*
 * Checks what the scheduler does when its entries change, above all from inside a callback it is
 * running. An entry is known by its target and key together. Callbacks append their names to a
 * journal or count their calls, and the tests move time by hand with update(DT) and compare the
 * result. No engine fixture or director takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scheduler/Scheduler.h"

namespace {

// One frame at 60 per second: an interval of 0.1 s is 6 updates, a delay of 0.05 s is 3.
constexpr float DT = 1.0f / 60;

class SchedulerChanges : public ::testing::Test {
protected:
    // A per-frame callback that journals its name and then runs `then`.
    void every(void* target, const std::string& key, std::function<void()> then = nullptr) {
        // An interval of 0 means a call in each update.
        scheduler.schedule(
            [this, key, then](float) {
                journal.push_back(key);
                if (then) then();
            },
            target, 0, false, key);
    }

    engine::Scheduler scheduler;
    std::vector<std::string> journal;
    // Serve only as distinct addresses to use as targets; their values are never read.
    int a = 0, b = 0, c = 0;
};

TEST_F(SchedulerChanges, CallbacksRunInSchedulingOrderAcrossTargets) {
    every(&b, "b1");
    every(&a, "a1");
    every(&b, "b2");
    every(&c, "c1");
    scheduler.update(DT);
    // The order is that of scheduling, not grouped by target: b2 comes after a1 although b was
    // there first.
    EXPECT_EQ(journal, (std::vector<std::string>{"b1", "a1", "b2", "c1"}));
}

TEST_F(SchedulerChanges, SchedulingAnExistingKeyKeepsOneEntryInItsPlace) {
    every(&a, "first");
    every(&a, "second");
    int replaced = 0;
    scheduler.schedule(
        [&](float) {
            ++replaced;
            journal.push_back("first*");
        },
        &a, 0, false, "first");
    scheduler.update(DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"first*", "second"}));
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(scheduler.isScheduled("first", &a));
    EXPECT_FALSE(scheduler.isScheduled("first", &b));
}

TEST_F(SchedulerChanges, RescheduleRestartsTheTiming) {
    int calls = 0;
    scheduler.schedule([&](float) { ++calls; }, &a, 0.1f, false, "t");
    for (int i = 0; i < 5; ++i) scheduler.update(DT);
    // After 5 of 6 frames the timer starts over. Had the old timing gone on, the next update would
    // already have made a call.
    scheduler.schedule([&](float) { ++calls; }, &a, 0.1f, false, "t");
    for (int i = 0; i < 5; ++i) scheduler.update(DT);
    EXPECT_EQ(calls, 0);
    scheduler.update(DT);
    EXPECT_EQ(calls, 1);
}

TEST_F(SchedulerChanges, AddedDuringAnUpdateFirstRunsInTheNextOne) {
    every(&a, "adder", [this] {
        // The adder runs in each update, so without this check it would schedule the late entry
        // again every time.
        if (!scheduler.isScheduled("late", &b)) every(&b, "late");
    });
    scheduler.update(DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
    scheduler.update(DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "adder", "late"}));
}

TEST_F(SchedulerChanges, RemovedDuringAnUpdateNeverRunsAgain) {
    every(&a, "remover", [this] { scheduler.unschedule("victim", &b); });
    every(&b, "victim");
    every(&c, "self", [this] { scheduler.unschedule("self", &c); });
    scheduler.update(DT);
    scheduler.update(DT);
    // The remover comes before its victim in the order, so the victim does not run even in the
    // first update.
    EXPECT_EQ(journal, (std::vector<std::string>{"remover", "self", "remover"}));
    EXPECT_FALSE(scheduler.isScheduled("self", &c));
}

TEST_F(SchedulerChanges, UnschedulingItselfStopsTheCatchUp) {
    int calls = 0;
    scheduler.schedule(
        [&](float) {
            // At an interval of 0.001 s, one update of 1/60 s has about 16 calls due. Unscheduling
            // in the second must drop the rest of them.
            if (++calls == 2) scheduler.unschedule("fast", &a);
        },
        &a, 0.001f, false, "fast");
    scheduler.update(DT);
    scheduler.update(DT);
    EXPECT_EQ(calls, 2);
}

TEST_F(SchedulerChanges, RemovingAllForATargetInsideACallback) {
    every(&a, "a1", [this] { scheduler.unscheduleAllForTarget(&b); });
    every(&b, "b1");
    every(&b, "b2");
    every(&c, "c1");
    scheduler.update(DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"a1", "c1"}));
}

TEST_F(SchedulerChanges, ACallbackMayReplaceItselfWhileRunning) {
    // The replaced callback's captures must stay valid until it returns.
    auto text = std::make_shared<std::string>("old");
    scheduler.schedule(
        [this, text](float) {
            scheduler.schedule([this](float) { journal.push_back("new"); }, &a, 0, false, "k");
            journal.push_back(*text);
        },
        &a, 0, false, "k");
    // Leaves the callback's capture as the only owner of the text, which is read after the
    // callback has replaced itself.
    text.reset();
    scheduler.update(DT);
    scheduler.update(DT);
    EXPECT_EQ(journal, (std::vector<std::string>{"old", "new"}));
}

TEST_F(SchedulerChanges, TheLastCallMayScheduleTheSameKeyAgain) {
    int frame = 0;
    std::vector<int> calls;
    std::function<void(float)> once = [&](float) {
        calls.push_back(frame);
        // Runs inside the last call of the old entry, so finishing that entry must not remove the
        // new one under the same key. The third call schedules nothing, and frames 10 to 12 stay
        // silent.
        if (calls.size() < 3) scheduler.schedule(once, &a, 0, 0, 0.05f, false, "once");
    };
    scheduler.schedule(once, &a, 0, 0, 0.05f, false, "once");
    for (frame = 1; frame <= 12; ++frame) scheduler.update(DT);
    EXPECT_EQ(calls, (std::vector<int>{3, 6, 9}));
    EXPECT_FALSE(scheduler.isScheduled("once", &a));
}

TEST_F(SchedulerChanges, UnscheduleAllStopsEverything) {
    every(&a, "a");
    // A null target is accepted and is looked up by its key like the others.
    every(nullptr, "global");
    scheduler.unscheduleAll();
    scheduler.update(DT);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(scheduler.isScheduled("global", nullptr));
}

}  // namespace
