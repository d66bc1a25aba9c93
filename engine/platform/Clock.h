#pragma once

#include <cstdint>

namespace engine {

// The wall clock the game reads (energy clock, daily login). Tests and the
// runner may freeze it at any time, backwards too, and step it by hand.
// Safe to use from any thread.
class Clock {
public:
    struct LocalDate {
        int year;   // e.g. 2024
        int month;  // 1 to 12
        int day;    // 1 to 31
        int hour;
        int minute;
        int second;
    };

    static std::int64_t nowSeconds();
    static std::int64_t nowMilliseconds();

    // Freezes the clock at `milliseconds` since the epoch.
    static void setFixed(std::int64_t milliseconds);
    // Moves a fixed clock; ignored (and logged) while the system clock runs.
    static void advance(std::int64_t milliseconds);
    static void useSystem();
    static bool isFixed();

    // The local calendar date of `seconds` since the epoch, in the process's
    // time zone. All fields are 0 when the time cannot be converted.
    static LocalDate localDate(std::int64_t seconds);
};

}  // namespace engine
