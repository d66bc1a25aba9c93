#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// Scores and counts add without wrapping: a sum past the int range stays at its end.
inline int saturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}
