/*
 * Records frame times in run order and reports on them. A frame's index equals its position in the
 * list, which lets level entries be kept as plain positions and looked up when printing. The
 * median and the slowest frames are worked out on copies, because reordering the list itself would
 * break those positions.
 */
#include "app/runner/FrameTimes.h"

#include <algorithm>

namespace {

double microseconds(std::int64_t nanoseconds) { return static_cast<double>(nanoseconds) / 1000; }

}  // namespace

void FrameTimes::add(std::int64_t nanoseconds, std::int64_t cpuNanoseconds) {
    frames_.push_back({static_cast<int>(frames_.size()), nanoseconds, cpuNanoseconds});
}

void FrameTimes::markLevelEntry() {
    // Call after add() for the same frame; before the first frame there is nothing to mark.
    if (!frames_.empty()) levelEntries_.push_back(frames_.size() - 1);
}

std::int64_t FrameTimes::median() const {
    if (frames_.empty()) return 0;
    std::vector<std::int64_t> times;
    times.reserve(frames_.size());
    for (const Frame& frame : frames_) times.push_back(frame.nanoseconds);
    // Four frames give index 1, the lower middle; five give index 2.
    const std::size_t middle = (times.size() - 1) / 2;
    // Only the middle element needs its sorted place, so a full sort is spared.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(middle),
                     times.end());
    return times[middle];
}

std::vector<FrameTimes::Frame> FrameTimes::slowest(std::size_t count) const {
    std::vector<Frame> sorted = frames_;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Frame& a, const Frame& b) { return a.nanoseconds > b.nanoseconds; });
    if (sorted.size() > count) sorted.resize(count);
    return sorted;
}

void FrameTimes::print(std::FILE* out, std::size_t slowestCount) const {
    const std::vector<Frame> slow = slowest(slowestCount);
    std::int64_t total = 0;
    for (const Frame& frame : frames_) total += frame.nanoseconds;
    // A zero total would divide by zero. 120 frames in 2e9 ns give 60 per second.
    const double perSecond =
        total > 0 ? static_cast<double>(frames_.size()) * 1e9 / static_cast<double>(total) : 0;
    // `slow` is also empty when slowestCount is 0, and the slowest time then prints as 0.0.
    std::fprintf(out,
                 "  frame times: %zu frames in %.1f ms (%.0f frames per second), median %.1f us, "
                 "slowest %.1f us\n",
                 frames_.size(), microseconds(total) / 1000, perSecond, microseconds(median()),
                 slow.empty() ? 0.0 : microseconds(slow.front().nanoseconds));
    for (const Frame& frame : slow) {
        std::fprintf(out, "    frame %d: %.1f us (CPU %.1f us)\n", frame.index,
                     microseconds(frame.nanoseconds), microseconds(frame.cpuNanoseconds));
    }
    for (std::size_t entry : levelEntries_) {
        const Frame& frame = frames_[entry];
        std::fprintf(out, "    level entry, frame %d: %.1f us (CPU %.1f us)\n", frame.index,
                     microseconds(frame.nanoseconds), microseconds(frame.cpuNanoseconds));
    }
}
