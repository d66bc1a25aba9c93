/*
 * Adds frame times by hand and checks what is made of them: the median, the slowest frames and the
 * printed report. A frame's index is its place in the order of the add calls, from 0.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/runner/FrameTimes.h"
#include "app/runner/RunnerOptions.h"

namespace {

TEST(FrameTimesTest, MedianAndSlowestFramesInTheirRunOrder) {
    struct Case {
        std::vector<std::int64_t> times;
        std::int64_t median;
        std::vector<int> slowest;  // frame indexes, slowest first, at most 3
    };
    const std::vector<Case> cases = {
        {{}, 0, {}},
        {{5000}, 5000, {0}},
        {{40, 10, 30, 20}, 20, {0, 2, 3}},
        {{7, 900, 7, 7, 900}, 7, {1, 4, 0}},  // ties keep the frame order
    };
    for (const Case& c : cases) {
        FrameTimes times;
        for (std::int64_t t : c.times) times.add(t, t / 2);
        // An even count takes the lower of the two middle values: 10, 20, 30, 40 gives 20, not 25.
        EXPECT_EQ(times.median(), c.median);
        std::vector<int> slowest;
        for (const FrameTimes::Frame& frame : times.slowest(3)) slowest.push_back(frame.index);
        EXPECT_EQ(slowest, c.slowest);
    }
}

TEST(FrameTimesTest, PrintsTheMedianThenEachSlowFrame) {
    FrameTimes times;
    for (std::int64_t t : {41'000, 1'234'500, 39'000, 40'000}) {
        times.add(t, t / 10);
        // Marks the frame just added, index 2, which gets its own line though it is not among the
        // two slowest.
        if (t == 39'000) times.markLevelEntry();
    }
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&text, &size);
    ASSERT_NE(out, nullptr);
    times.print(out, 2);
    // The memory stream's text and size are only valid after a flush or close, so this comes
    // before they are read.
    std::fclose(out);
    EXPECT_EQ(std::string(text, size),
              "  frame times: 4 frames in 1.4 ms (2953 frames per second), median 40.0 us, "
              "slowest 1234.5 us\n"
              "    frame 1: 1234.5 us (CPU 123.5 us)\n"
              "    frame 0: 41.0 us (CPU 4.1 us)\n"
              "    level entry, frame 2: 39.0 us (CPU 3.9 us)\n");
    std::free(text);

    RunnerOptions options;
    std::string flag = "--frame-times";
    std::string program = "bubble-run";
    char* argv[] = {program.data(), flag.data()};
    std::string error;
    ASSERT_TRUE(options.parse(2, argv, &error)) << error;
    EXPECT_TRUE(options.frameTimes);
}

}  // namespace
