#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cstdint>
#include <string>

#include "engine/platform/Clock.h"
#include "shell/GameData.h"
#include "tests/Classes/shell/TempStore.h"
#include "tests/support/LogCapture.h"

namespace {

// Milliseconds since the epoch of noon on the given UTC date.
std::int64_t noonUtc(int year, int month, int day) {
    tm date{};
    date.tm_year = year - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    return static_cast<std::int64_t>(timegm(&date)) * 1000;
}

class DailyLoginTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        data_ = new GameData();
    }
    void TearDown() override {
        data_->release();
        engine::Clock::useSystem();
    }

    // A new run: a new object over the same store.
    void restartGame() {
        data_->release();
        TempStore::restart();
        data_ = new GameData();
    }

    void storeLastLogin(int year, int month, int day) {
        TempStore::store()->setIntegerForKey("lastYear", year);
        TempStore::store()->setIntegerForKey("lastMonth", month);
        TempStore::store()->setIntegerForKey("lastDay", day);
    }

    void expectStored(int year, int month, int day) {
        EXPECT_EQ(TempStore::store()->getIntegerForKey("lastYear", -1), year);
        EXPECT_EQ(TempStore::store()->getIntegerForKey("lastMonth", -1), month);
        EXPECT_EQ(TempStore::store()->getIntegerForKey("lastDay", -1), day);
    }

    TempStore temp_;
    GameData* data_ = nullptr;
};

TEST_F(DailyLoginTest, FirstCallOfTheDayOnlyAndTodayIsRecorded) {
    engine::Clock::setFixed(noonUtc(2024, 3, 15));
    EXPECT_TRUE(data_->isFirstLoginPerDay());
    expectStored(2024, 3, 15);
    EXPECT_FALSE(data_->isFirstLoginPerDay());

    restartGame();
    EXPECT_FALSE(data_->isFirstLoginPerDay());
    engine::Clock::setFixed(noonUtc(2024, 3, 16));
    EXPECT_TRUE(data_->isFirstLoginPerDay());
    expectStored(2024, 3, 16);
}

TEST_F(DailyLoginTest, StoredDateComparedFieldByField) {
    struct Case {
        int storedYear, storedMonth, storedDay;
        int year, month, day;
        bool newDay;
    };
    const Case cases[] = {
        {0, 0, 0, 2024, 3, 15, true},        // fresh install
        {2023, 12, 31, 2024, 1, 1, true},    // year change
        {2024, 2, 29, 2024, 3, 1, true},     // month change
        {2024, 3, 14, 2024, 3, 15, true},    // next day
        {2024, 3, 15, 2024, 3, 15, false},   // same day
        {2024, 3, 20, 2024, 3, 15, false},   // clock moved back a few days
        {2024, 5, 1, 2024, 3, 15, false},    // ... a few months
        {2025, 1, 1, 2024, 12, 31, false},   // ... past a new year
        {2023, 12, 31, 2024, 12, 31, true},  // a later year with the same day
    };
    for (const Case& c : cases) {
        storeLastLogin(c.storedYear, c.storedMonth, c.storedDay);
        engine::Clock::setFixed(noonUtc(c.year, c.month, c.day));
        EXPECT_EQ(data_->isFirstLoginPerDay(), c.newDay)
            << c.storedYear << "." << c.storedMonth << "." << c.storedDay << " -> " << c.year << "."
            << c.month << "." << c.day;
        // Today is stored in every case, an earlier date over a later one too.
        expectStored(c.year, c.month, c.day);
    }
}

TEST_F(DailyLoginTest, LogsTodayAndTheDateLastSeenInThisRun) {
    storeLastLogin(2024, 3, 1);
    engine::Clock::setFixed(noonUtc(2024, 3, 15));
    {
        testsupport::LogCapture log;
        data_->isFirstLoginPerDay();
        ASSERT_GE(log.lines().size(), 2u);
        EXPECT_EQ(log.lines()[0], "当前日期: 2024.3.15");
        // Nothing read yet in this run.
        EXPECT_EQ(log.lines()[1], "记录日期: 0.0.0");
    }
    engine::Clock::setFixed(noonUtc(2024, 4, 2));
    testsupport::LogCapture log;
    data_->isFirstLoginPerDay();
    ASSERT_GE(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0], "当前日期: 2024.4.2");
    EXPECT_EQ(log.lines()[1], "记录日期: 2024.3.15");
}

}  // namespace
