#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// The wall time of each frame a run steps, for --frame-times: the median and
// the slowest frames.
class FrameTimes {
public:
    struct Frame {
        int index = 0;  // from 0, in the order the frames ran
        std::int64_t nanoseconds = 0;
        std::int64_t cpuNanoseconds = 0;  // of the frame's thread
    };

    void add(std::int64_t nanoseconds, std::int64_t cpuNanoseconds);
    // The frame added last built a level's scene (the loading screen's
    // switch): such frames are listed apart, as they read the level's files.
    void markLevelEntry();
    std::size_t size() const { return frames_.size(); }
    // The middle frame's time (the lower of the two middle ones for an even
    // count); 0 with no frame.
    std::int64_t median() const;
    // The `count` slowest frames, slowest first; equal times in frame order.
    std::vector<Frame> slowest(std::size_t count) const;
    // "  frame times: N frames in T ms (F frames per second), median X us,
    // slowest Y us", a line per slow frame with its CPU time, then a line
    // per level entry.
    void print(std::FILE* out, std::size_t slowestCount) const;

private:
    std::vector<Frame> frames_;
    std::vector<std::size_t> levelEntries_;
};
