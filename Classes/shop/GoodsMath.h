#pragma once

#include <climits>

// Sums of goods (gems, energy, stocks, counts) that stop at the int range
// instead of wrapping.
class GoodsMath {
public:
    GoodsMath() = delete;

    static int add(int value, int amount) {
        long long sum = static_cast<long long>(value) + amount;
        if (sum > INT_MAX) return INT_MAX;
        if (sum < INT_MIN) return INT_MIN;
        return static_cast<int>(sum);
    }
};
