/*
 * Feeds each list of tick lengths to a new pacer and compares the whole-frame counts it returns,
 * so carried time, catching up, the limit after a long stall and negative time are settled in one
 * table.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/FramePacer.h"

namespace {

TEST(FramePacerTest, RealTimeBecomesWholeFramesWithoutCatchUpStorms) {
    const double frame = FramePacer::FRAME_SECONDS;
    const struct {
        const char* what;
        std::vector<double> ticks;  // seconds since the last tick
        std::vector<int> frames;
    } cases[] = {
        {"one frame per frame time", {frame, frame, frame}, {1, 1, 1}},
        {"half frames add up", {frame / 2, frame / 2, frame / 2, frame / 2}, {0, 1, 0, 1}},
        {"a short stall catches up", {3 * frame}, {3}},
        {"a long stall runs five and forgets the rest", {2.0, frame}, {5, 1}},
        {"time going backwards counts as none", {-1.0, frame}, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new pacer for each case, as time left over from one tick counts towards the next: two
        // half frames give 0, then 1.
        FramePacer pacer;
        std::vector<int> frames;
        // A hair over each step, as a real clock is never exact.
        for (double t : c.ticks) frames.push_back(pacer.framesFor(t > 0 ? t + 1e-9 : t));
        EXPECT_EQ(frames, c.frames);
    }
}

}  // namespace
