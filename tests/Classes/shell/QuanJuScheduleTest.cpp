#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "map/AddMenuLayer.h"
#include "shell/GameData.h"
#include "shell/QuanJuSchedule.h"
#include "tests/support/EngineFixture.h"

namespace {

constexpr int kNow = static_cast<int>(testsupport::EngineFixture::FIXED_CLOCK_MS / 1000);

class QuanJuScheduleTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        QuanJuSchedule::resetForTests();
    }
    void TearDown() override {
        QuanJuSchedule::resetForTests();
        EngineFixture::TearDown();
    }

    static GameData* data() { return GameData::shareGameData(); }
    // The stored state as the last run left it.
    static void stored(int energy, int cap, int countdown, int exitTime) {
        data()->setEnergy(energy);
        data()->setEnergyMax(cap);
        data()->setTimeRecord(countdown);
        data()->setGameExitTime(exitTime);
    }
    static void advanceSeconds(int seconds) {
        engine::Clock::advance(static_cast<std::int64_t>(seconds) * 1000);
    }
    // Moves the wall clock one second on and runs the frames of one tick.
    void tickAfterOneSecond() {
        advanceSeconds(1);
        step(60);
    }
};

TEST_F(QuanJuScheduleTest, FirstRunStartsTheCountdownAtNow) {
    QuanJuSchedule::start(1.0f, 0.0f);
    EXPECT_TRUE(log.contains("GlobalSchedule()"));
    EXPECT_NE(QuanJuSchedule::m_pSchedule, nullptr);
    EXPECT_EQ(data()->getGameExitTime(), kNow);
    EXPECT_EQ(data()->getTimeRecord(), 900);
    EXPECT_EQ(data()->getEnergy(), 5);
    EXPECT_EQ(data()->getEnergyMax(), 5);
}

TEST_F(QuanJuScheduleTest, StartCreditsTheTimeTheGameWasClosed) {
    struct Case {
        int energy, cap, countdown, closedFor;
        int expectedEnergy, expectedCountdown;
    };
    const std::vector<Case> cases = {
        {2, 5, 100, 2000, 5, 800},   // 2 + 1 + 1900 / 900
        {2, 5, 100, 5000, 5, 500},   // would be 8: the cap
        {2, 5, 100, 50, 2, 50},      // not yet run down
        {2, 5, 100, 100, 3, 900},    // run down exactly
        {2, 10, 100, 2000, 5, 800},  // the cap of an energy offer
        {8, 10, 100, 5000, 10, 500},
        {10, 5, 300, 5000, 10, 900},  // above the cap: left alone
        {5, 5, 300, 5000, 5, 900},
        {2, 5, 0, 10, 2, 890},     // no countdown stored: it starts at 900
        {2, 5, 100, -30, 2, 130},  // a wall clock set back grows the countdown
    };
    for (const Case& c : cases) {
        QuanJuSchedule::resetForTests();
        stored(c.energy, c.cap, c.countdown, kNow - c.closedFor);
        QuanJuSchedule::start(1.0f, 0.0f);
        EXPECT_EQ(data()->getEnergy(), c.expectedEnergy) << c.energy << "/" << c.closedFor;
        EXPECT_EQ(data()->getTimeRecord(), c.expectedCountdown) << c.energy << "/" << c.closedFor;
        EXPECT_EQ(data()->getGameExitTime(), kNow);
    }
}

TEST_F(QuanJuScheduleTest, TicksOncePerSecondAndShowTheLastPoint) {
    stored(4, 5, 2, kNow);
    QuanJuSchedule::start(1.0f, 0.0f);
    EXPECT_EQ(data()->getTimeRecord(), 2);

    advanceSeconds(1);
    step(59);
    EXPECT_EQ(data()->getTimeRecord(), 2);  // the first tick comes after a whole second
    step(1);
    EXPECT_EQ(data()->getTimeRecord(), 1);
    EXPECT_EQ(data()->getEnergy(), 4);

    tickAfterOneSecond();
    EXPECT_EQ(data()->getEnergy(), 5);
    EXPECT_EQ(data()->getTimeRecord(), 900);

    // At the cap every tick holds the countdown at 900 and records the second.
    data()->setTimeRecord(17);
    tickAfterOneSecond();
    EXPECT_EQ(data()->getTimeRecord(), 900);
    EXPECT_EQ(data()->getGameExitTime(), kNow + 3);
}

TEST_F(QuanJuScheduleTest, TheTopBarIsRefreshedBelowTheCapOnly) {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    AddMenuLayer* bar = AddMenuLayer::createAddMenu();
    ASSERT_NE(bar, nullptr);
    scene->addChild(bar);
    engine::Node* ui = bar->getChildByTag(ADD_MENU_LAYER_UI_TAG);
    ASSERT_NE(ui, nullptr) << "the top bar's layout is missing";
    auto* energy = engine::ui::Helper::seekWidget<engine::ui::TextAtlas>(ui, "AtlasLabel_0");
    ASSERT_NE(energy, nullptr);

    stored(3, 5, 1, kNow);
    QuanJuSchedule::start(1.0f, 0.0f);
    tickAfterOneSecond();
    EXPECT_EQ(data()->getEnergy(), 4);
    EXPECT_EQ(energy->getString(), "4");
    tickAfterOneSecond();
    EXPECT_EQ(energy->getString(), "4");
    EXPECT_EQ(data()->getTimeRecord(), 899);

    // At the cap the clock leaves the bar alone, whatever the energy.
    data()->setEnergy(7);
    tickAfterOneSecond();
    EXPECT_EQ(energy->getString(), "4");

    // Without a bar the tick goes on quietly.
    data()->setEnergy(1);
    bar->removeFromParent();
    step(1);
    ASSERT_EQ(AddMenuLayer::shareAddMenu(), nullptr);
    tickAfterOneSecond();
    EXPECT_EQ(data()->getTimeRecord(), 899);
}

TEST_F(QuanJuScheduleTest, AfterSpendingAPointTheCountdownRunsFromNineHundred) {
    QuanJuSchedule::start(1.0f, 0.0f);
    tickAfterOneSecond();
    data()->setEnergy(4);
    tickAfterOneSecond();
    EXPECT_EQ(data()->getTimeRecord(), 899);
    for (int i = 0; i < 3; ++i) tickAfterOneSecond();
    EXPECT_EQ(data()->getTimeRecord(), 896);
    EXPECT_EQ(data()->getEnergy(), 4);
}

TEST_F(QuanJuScheduleTest, ATickAfterTheBackgroundCreditsTheWholeAbsence) {
    stored(1, 10, 600, kNow);
    QuanJuSchedule::start(1.0f, 0.0f);
    advanceSeconds(600 + 900 * 3 + 25);
    step(60);
    EXPECT_EQ(data()->getEnergy(), 1 + 1 + 3);
    EXPECT_EQ(data()->getTimeRecord(), 900 - 25);

    // A clock set back: no credit until the gap has run down.
    advanceSeconds(-100);
    step(60);
    EXPECT_EQ(data()->getTimeRecord(), 875 + 100);
    EXPECT_EQ(data()->getEnergy(), 5);
}

TEST_F(QuanJuScheduleTest, AStartTimeSetFarAheadSaturatesTheCountdownInsteadOfWrapping) {
    stored(1, 5, INT_MAX - 10, kNow + 1000);
    QuanJuSchedule::start(1.0f, 0.0f);
    EXPECT_EQ(data()->getTimeRecord(), INT_MAX);
    EXPECT_EQ(data()->getEnergy(), 1);
}

TEST_F(QuanJuScheduleTest, ASecondStartIsReportedAndChangesNothing) {
    QuanJuSchedule::start(1.0f, 0.0f);
    QuanJuSchedule* first = QuanJuSchedule::m_pSchedule;
    data()->setEnergy(3);
    data()->setTimeRecord(400);
    advanceSeconds(5000);
    log.clear();

    QuanJuSchedule::start(1.0f, 0.0f);
    EXPECT_TRUE(log.contains("Assert failed: 已定义，不能重复定义"));
    EXPECT_FALSE(log.contains("GlobalSchedule()"));
    EXPECT_EQ(QuanJuSchedule::m_pSchedule, first);
    EXPECT_EQ(data()->getEnergy(), 3);
    EXPECT_EQ(data()->getGameExitTime(), kNow);

    // Still one clock: one tick a second, not two.
    step(60);
    EXPECT_EQ(data()->getEnergy(), 5);
    EXPECT_EQ(data()->getGameExitTime(), kNow + 5000);
}

}  // namespace
