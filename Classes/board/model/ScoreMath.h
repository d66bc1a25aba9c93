#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>

// Scores and counts add without wrapping: a sum past the int range stays at its end.
inline int saturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
}

// `points` `times` over (times >= 0), through the same add.
inline int saturatingTimes(int points, int times) {
    int total = 0;
    for (int i = 0; i < times && total != INT_MAX && total != INT_MIN; ++i) {
        total = saturatingAdd(total, points);
    }
    return total;
}

// What a bubble scores as it pops: the base, plus one step per link of its
// combo past the first, and in a frenzy one more step per link of the
// frenzy's own combo past the first.
struct ComboPoints {
    static constexpr int BASE = 10;
    static constexpr int STEP = 5;

    static int of(int combo, int frenzyCombo, bool frenzy) {
        int points = BASE;
        if (combo >= 2) points = saturatingAdd(points, saturatingTimes(STEP, combo - 1));
        if (frenzy && frenzyCombo > 1) {
            points = saturatingAdd(points, saturatingTimes(STEP, frenzyCombo - 1));
        }
        return points;
    }
};
