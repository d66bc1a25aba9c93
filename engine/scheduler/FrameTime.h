#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

// Frame arithmetic shared by timers and actions. A frame is 1/60 s.
// Seconds arrive as floats, whose products with 60 miss whole numbers by a
// little (1.1f * 60 = 66.0000014 in double), so a value within 1e-4 of a
// whole number of frames counts as that whole number.
inline double secondsToFrames(float seconds) {
    if (!(seconds > 0)) return 0;  // also catches NaN
    double frames = static_cast<double>(seconds) * 60.0;
    double whole = std::round(frames);
    return std::fabs(frames - whole) < 1e-4 ? whole : frames;
}

// The first whole frame count at or past `frames`, at least 1.
inline std::uint64_t framesAtLeastOne(double frames) {
    double n = std::ceil(frames - 1e-6);
    if (!(n >= 1)) return 1;
    if (n > 1e15) return static_cast<std::uint64_t>(1e15);
    return static_cast<std::uint64_t>(n);
}

}  // namespace engine
