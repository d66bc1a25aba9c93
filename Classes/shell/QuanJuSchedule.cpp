/*
 * Gives energy back from elapsed wall-clock time rather than from counted ticks, so a late tick
 * loses nothing. start settles the time since the stored exit time and then schedules
 * globalUpdate; below the cap, both pass the gap and the saved countdown to credit. GameData holds
 * the energy, the countdown and the last time seen, which each tick updates so that the same gap
 * is not credited twice.
 */
#include "shell/QuanJuSchedule.h"

#include <algorithm>
#include <climits>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "map/AddMenuLayer.h"
#include "shell/GameData.h"

namespace {

constexpr const char* kTickKey = "QuanJuSchedule::globalUpdate";

// Stored values are ints; a countdown grown by a clock set far back stops at
// the largest int instead of wrapping.
int saturateToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

}  // namespace

QuanJuSchedule* QuanJuSchedule::m_pSchedule = nullptr;

std::int64_t QuanJuSchedule::getCurrentTime() { return engine::Clock::nowSeconds(); }

void QuanJuSchedule::credit(std::int64_t elapsed, int countdown) {
    GameData* data = GameData::shareGameData();
    // With 600 left and 60 gone, 540 remain; a clock set back by 120 gives elapsed -120, and 720
    // remain.
    if (elapsed < countdown) {
        // Also the case of a clock set back: the countdown grows by the gap.
        data->setTimeRecord(saturateToInt(countdown - elapsed));
        return;
    }
    // The first point costs the countdown, later ones ENERGY_SECONDS each. With 600 left and 2000
    // gone, rest is 1400: 1 + 1 = 2 points, and 900 - 500 = 400 seconds to the next. The new
    // countdown lies between 1 and 900, never 0.
    const std::int64_t rest = elapsed - countdown;
    const int cap = data->getEnergyMax();
    const std::int64_t energy =
        static_cast<std::int64_t>(data->getEnergy()) + 1 + rest / ENERGY_SECONDS;
    data->setEnergy(saturateToInt(std::min<std::int64_t>(energy, cap)));
    data->setTimeRecord(static_cast<int>(ENERGY_SECONDS - rest % ENERGY_SECONDS));
}

void QuanJuSchedule::start(float interval, float delay) {
    ENGINE_ASSERT(!m_pSchedule, "已定义，不能重复定义");
    if (m_pSchedule) return;

    engine::log("GlobalSchedule()");
    auto* clock = new QuanJuSchedule();
    if (!clock->init()) {
        engine::log("QuanJuSchedule::start: node set-up failed");
        clock->release();
        return;
    }

    GameData* data = GameData::shareGameData();
    const std::int64_t now = getCurrentTime();
    std::int64_t last = data->getGameExitTime();
    // Without a usable stored time, last becomes now, so elapsed is 0 and nothing is credited.
    if (last < 1) {
        data->setGameExitTime(static_cast<long>(now));
        last = now;
    }
    const std::int64_t elapsed = now - last;
    data->setGameExitTime(static_cast<long>(now));

    int countdown = data->getTimeRecord();
    if (countdown < 1) {
        countdown = ENERGY_SECONDS;
        data->setTimeRecord(countdown);
    }
    // credit limits the energy with min, so calling it above the cap would lower the energy.
    if (data->getEnergy() < data->getEnergyMax()) {
        credit(elapsed, countdown);
    } else {
        data->setTimeRecord(ENERGY_SECONDS);
    }

    engine::Director::getInstance()->getScheduler()->schedule(
        [clock](float dt) { clock->globalUpdate(dt); }, clock, interval,
        engine::Scheduler::REPEAT_FOREVER, delay, false, kTickKey);
    m_pSchedule = clock;
}

void QuanJuSchedule::globalUpdate(float /*dt*/) {
    GameData* data = GameData::shareGameData();
    const std::int64_t now = getCurrentTime();
    if (data->getEnergy() >= data->getEnergyMax()) {
        data->setTimeRecord(ENERGY_SECONDS);
        data->setGameExitTime(static_cast<long>(now));
        return;
    }
    const int countdown = data->getTimeRecord();
    const std::int64_t elapsed = now - data->getGameExitTime();
    data->setGameExitTime(static_cast<long>(now));
    credit(elapsed, countdown);

    if (AddMenuLayer* topBar = AddMenuLayer::shareAddMenu()) {
        topBar->setEnergy();
        topBar->updataTime(0);
    }
}

void QuanJuSchedule::resetForTests() {
    if (!m_pSchedule) return;
    // Unscheduled before the release, or a later tick could call through the captured pointer to a
    // freed node.
    engine::Director::getInstance()->getScheduler()->unscheduleAllForTarget(m_pSchedule);
    m_pSchedule->release();
    m_pSchedule = nullptr;
}
