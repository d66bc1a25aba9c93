#include "engine/platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::atomic<bool> fixedClock{false};
std::atomic<std::int64_t> fixedMilliseconds{0};

std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

}  // namespace

std::int64_t Clock::nowMilliseconds() {
    if (fixedClock.load(std::memory_order_acquire)) {
        return fixedMilliseconds.load(std::memory_order_acquire);
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t Clock::nowSeconds() { return floorDivide(nowMilliseconds(), 1000); }

void Clock::setFixed(std::int64_t milliseconds) {
    fixedMilliseconds.store(milliseconds, std::memory_order_release);
    fixedClock.store(true, std::memory_order_release);
}

void Clock::advance(std::int64_t milliseconds) {
    if (!fixedClock.load(std::memory_order_acquire)) {
        log("Clock: advance ignored, the clock is not fixed");
        return;
    }
    fixedMilliseconds.fetch_add(milliseconds, std::memory_order_acq_rel);
}

void Clock::useSystem() { fixedClock.store(false, std::memory_order_release); }

bool Clock::isFixed() { return fixedClock.load(std::memory_order_acquire); }

Clock::LocalDate Clock::localDate(std::int64_t seconds) {
    LocalDate date{0, 0, 0, 0, 0, 0};
    std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    if (!localtime_r(&time, &parts)) {
        log("Clock: cannot convert %lld to a local date", static_cast<long long>(seconds));
        return date;
    }
    date.year = parts.tm_year + 1900;
    date.month = parts.tm_mon + 1;
    date.day = parts.tm_mday;
    date.hour = parts.tm_hour;
    date.minute = parts.tm_min;
    date.second = parts.tm_sec;
    return date;
}

}  // namespace engine
