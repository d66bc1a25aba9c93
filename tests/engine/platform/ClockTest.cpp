#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Clock;

class ClockTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::useSystem(); }
};

std::int64_t systemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

TEST_F(ClockTest, FixedClockStandsStillAndStepsBothWays) {
    Clock::setFixed(1'700'000'000'999);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::nowMilliseconds(), 1'700'000'000'999);
    EXPECT_EQ(Clock::nowSeconds(), 1'700'000'000);
    EXPECT_EQ(Clock::nowMilliseconds(), 1'700'000'000'999) << "a fixed clock does not run";

    Clock::advance(1);
    EXPECT_EQ(Clock::nowSeconds(), 1'700'000'001);
    Clock::advance(-900'000);
    EXPECT_EQ(Clock::nowMilliseconds(), 1'699'999'101'000);
    Clock::setFixed(5'000);
    EXPECT_EQ(Clock::nowSeconds(), 5) << "setting the clock backwards is allowed";
}

TEST_F(ClockTest, SecondsRoundDownBeforeTheEpoch) {
    Clock::setFixed(-1);
    EXPECT_EQ(Clock::nowSeconds(), -1);
    Clock::setFixed(-1000);
    EXPECT_EQ(Clock::nowSeconds(), -1);
    Clock::setFixed(-1001);
    EXPECT_EQ(Clock::nowSeconds(), -2);
}

TEST_F(ClockTest, SystemClockFollowsTheWallClockAndIgnoresAdvance) {
    Clock::setFixed(0);
    Clock::useSystem();
    EXPECT_FALSE(Clock::isFixed());
    std::int64_t before = systemMilliseconds();
    std::int64_t now = Clock::nowMilliseconds();
    EXPECT_GE(now, before);
    EXPECT_LE(now, systemMilliseconds());

    testsupport::LogCapture log;
    Clock::advance(86'400'000);
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_LE(Clock::nowMilliseconds(), systemMilliseconds());
    EXPECT_TRUE(log.contains("Clock: advance ignored, the clock is not fixed"));
}

// Runs with the process's time zone set to `zone`, restoring it afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        const char* old = std::getenv("TZ");
        hadZone_ = old != nullptr;
        if (old) oldZone_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (hadZone_) {
            ::setenv("TZ", oldZone_.c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    bool hadZone_ = false;
    std::string oldZone_;
};

TEST(ClockLocalDate, UsesTheLocalCalendar) {
    struct Case {
        const char* zone;
        std::int64_t seconds;
        Clock::LocalDate expected;
    };
    std::vector<Case> cases = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
        {"UTC0", 951'782'400, {2000, 2, 29, 0, 0, 0}},
        {"UTC0", 1'704'067'199, {2023, 12, 31, 23, 59, 59}},
        // Nine hours ahead of UTC: the same instant is already next year.
        {"JST-9", 1'704'067'199, {2024, 1, 1, 8, 59, 59}},
        {"EST5", 1'704'067'199, {2023, 12, 31, 18, 59, 59}},
    };
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        Clock::LocalDate d = Clock::localDate(c.seconds);
        Clock::LocalDate e = c.expected;
        EXPECT_EQ(std::vector<int>({d.year, d.month, d.day, d.hour, d.minute, d.second}),
                  std::vector<int>({e.year, e.month, e.day, e.hour, e.minute, e.second}))
            << c.zone << " " << c.seconds;
    }
}

}  // namespace
