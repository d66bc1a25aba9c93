/*
 * Feeds a bare engine::Scheduler steps of 1/60 s and checks in which frames a timer calls back,
 * how often, and with what dt. Most rules are rows of a table: callsPerFrame turns one row's
 * settings into a map from frame to call count, and the whole map is compared, so an extra,
 * missing or shifted call fails. The separate tests after it cover drift over many calls, the dt
 * handed to callbacks, and pausing. Time here is just the number of updates, so frame numbers can
 * be worked out by hand.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scheduler/Scheduler.h"

namespace {

// Runs one timer on a bare scheduler and returns, per frame, how many calls
// it made (frames numbered from 1, frames without calls left out).
std::map<int, int> callsPerFrame(float interval, unsigned int repeat, float delay, int frames) {
    engine::Scheduler scheduler;
    // Only the address is used: it tells the scheduler which target the timer belongs to.
    int target = 0;
    int frame = 0;
    std::map<int, int> calls;
    // The callback reads frame by reference, so a call is booked on the frame whose update is
    // running. The loop below must therefore advance this same variable and not one of its own.
    scheduler.schedule([&](float) { ++calls[frame]; }, &target, interval, repeat, delay, false,
                       "timer");
    for (frame = 1; frame <= frames; ++frame) scheduler.update(1.0f / 60);
    return calls;
}

struct TimingCase {
    const char* label;
    float interval;
    unsigned int repeat;
    float delay;
    int frames;
    // Frame number to calls in that frame. A frame not listed must have had no call.
    std::map<int, int> expected;
};

class SchedulerTiming : public ::testing::TestWithParam<TimingCase> {};

TEST_P(SchedulerTiming, CallsLandInTheExpectedFrames) {
    const TimingCase& c = GetParam();
    EXPECT_EQ(callsPerFrame(c.interval, c.repeat, c.delay, c.frames), c.expected) << c.label;
}

constexpr unsigned int FOREVER = engine::Scheduler::REPEAT_FOREVER;

// A frame is 1/60 s, so 0.5 s after a 1 s delay gives 60 + 30 = frame 90, then 120; a repeat of 2
// allows three calls and ends at 150. An interval of 0.005 s fits 3.33 times into a frame: the
// running totals 3.33, 6.67 and 10 give 3, 3 and 4 calls. With a repeat of 4 the five calls fall
// as 3 and 2.
INSTANTIATE_TEST_SUITE_P(
    Rules, SchedulerTiming,
    ::testing::Values(
        TimingCase{"interval 0 is every frame, from the next one",
                   0,
                   FOREVER,
                   0,
                   4,
                   {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        TimingCase{"0.1 s is every sixth frame", 0.1f, FOREVER, 0, 19, {{6, 1}, {12, 1}, {18, 1}}},
        TimingCase{"one second is sixty frames", 1.0f, FOREVER, 0, 120, {{60, 1}, {120, 1}}},
        TimingCase{
            "1.1f s is 66 frames despite float error", 1.1f, FOREVER, 0, 132, {{66, 1}, {132, 1}}},
        TimingCase{
            "first call after delay + interval", 0.5f, FOREVER, 1.0f, 121, {{90, 1}, {120, 1}}},
        TimingCase{"repeat counts the calls after the first",
                   0.5f,
                   2,
                   1.0f,
                   400,
                   {{90, 1}, {120, 1}, {150, 1}}},
        TimingCase{"scheduleOnce-style: delay only", 0, 0, 1.0f, 200, {{60, 1}}},
        TimingCase{"interval 0 with repeat", 0, 3, 0, 10, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
        TimingCase{"delay with interval 0 then every frame",
                   0,
                   FOREVER,
                   0.05f,
                   5,
                   {{3, 1}, {4, 1}, {5, 1}}},
        TimingCase{"half a frame catches up twice a frame",
                   1.0f / 120,
                   FOREVER,
                   0,
                   3,
                   {{1, 2}, {2, 2}, {3, 2}}},
        TimingCase{
            "0.3 of a frame: 3, 3, then 4 calls", 0.005f, FOREVER, 0, 3, {{1, 3}, {2, 3}, {3, 4}}},
        TimingCase{"catch-up stops at the repeat count", 0.005f, 4, 0, 3, {{1, 3}, {2, 2}}}));

TEST(SchedulerTiming, FloatIntervalsDoNotDriftOverManyCalls) {
    std::map<int, int> calls = callsPerFrame(0.1f, FOREVER, 0, 6000);
    // 6000 frames at six frames a call. Rounding error that added up would move calls to a
    // neighbouring frame, which the walk below shows.
    ASSERT_EQ(calls.size(), 1000u);
    int expectedFrame = 6;
    for (const auto& [frame, count] : calls) {
        EXPECT_EQ(frame, expectedFrame);
        EXPECT_EQ(count, 1);
        expectedFrame += 6;
    }
}

TEST(SchedulerTiming, EveryCallGetsOneFrameAsDt) {
    engine::Scheduler scheduler;
    int target = 0;
    std::vector<float> seen;
    // A repeat of 2 means three calls, and all three fit into the first frame. The slow timer adds
    // one at frame 60, which makes the four values expected below.
    scheduler.schedule([&](float dt) { seen.push_back(dt); }, &target, 0.005f, 2, 0, false, "t");
    scheduler.schedule([&](float dt) { seen.push_back(dt); }, &target, 1.0f, false, "slow");
    for (int i = 0; i < 60; ++i) scheduler.update(1.0f / 60);
    ASSERT_EQ(seen.size(), 4u);
    for (float dt : seen) EXPECT_FLOAT_EQ(dt, 1.0f / 60);
}

TEST(SchedulerTiming, PausedTargetsDoNotCountFrames) {
    engine::Scheduler scheduler;
    int target = 0;
    int frame = 0;
    std::vector<int> calls;
    scheduler.schedule([&](float) { calls.push_back(frame); }, &target, 0.1f, false, "t");
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            ++frame;
            scheduler.update(1.0f / 60);
        }
    };
    run(3);
    scheduler.pauseTarget(&target);
    EXPECT_TRUE(scheduler.isTargetPaused(&target));
    run(10);
    scheduler.resumeTarget(&target);
    // The local frame counter runs on through the pause: 1 to 3 count, 4 to 13 do not, 14 to 23
    // do. The sixth counted frame is 16 and the twelfth is 22.
    run(10);
    // Three frames before the pause plus three after it make the first 0.1 s.
    EXPECT_EQ(calls, (std::vector<int>{16, 22}));
}

TEST(SchedulerTiming, ATargetPausedBeforeItSchedulesStaysPaused) {
    engine::Scheduler scheduler;
    int target = 0;
    int calls = 0;
    // The pause has to be remembered for a target that has no timer yet, so that a timer added
    // later starts out paused.
    scheduler.pauseTarget(&target);
    scheduler.schedule([&](float) { ++calls; }, &target, 0, false, "t");
    scheduler.update(1.0f / 60);
    EXPECT_EQ(calls, 0);
    scheduler.resumeTarget(&target);
    scheduler.update(1.0f / 60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
