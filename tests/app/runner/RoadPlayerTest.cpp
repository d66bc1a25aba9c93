#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/runner/BoardBot.h"
#include "app/runner/InputSink.h"
#include "app/runner/RoadPlayer.h"
#include "board/GameLayer.h"
#include "engine/base/Ref.h"
#include "engine/textures/TextureCache.h"
#include "map/CoverScene.h"
#include "tests/Classes/level/RoadFixture.h"
#include "tests/app/runner/FixtureInput.h"

namespace {

using runnertest::FixtureInput;

// Level 1 is won by the bot well within this, windows and walks included.
constexpr int ROAD_FRAMES_MAX = 30000;

// The road from the title, with levels made deliberately unwinnable: the
// first `hopeless` levels played get, once their intro is over, a goal no
// board reaches and a single bubble to shoot, so each is lost at once.
class RoadPlayerTest : public testsupport::RoadFixture {
protected:
    static constexpr int GOAL_OUT_OF_REACH = 1000;

    void play(RoadPlayer& road, int hopeless) {
        runScene(CoverScene::createScene());
        engine::WeakPtr<engine::Node> level;
        for (int frame = 0; frame < ROAD_FRAMES_MAX && !road.done(); ++frame) {
            road.beforeFrame();
            // As the runner does: every picture asked for is there by the next frame.
            engine::TextureCache* pictures = engine::TextureCache::getInstance();
            if (pictures->pendingAsyncCount() > 0) pictures->waitForLoaderIdleForTests();
            step(1);
            road.afterFrame(frame);
            GameLayer* layer = GameLayer::shareGameLayer();
            if (layer && layer != level.get() && BoardBot::isReadyToShoot(*layer)) {
                level = engine::WeakPtr<engine::Node>(layer);
                if (hopeless-- > 0) {
                    data()->setStageGoal(GOAL_OUT_OF_REACH);
                    data()->setReadyPaopaoNum(1);
                }
            }
        }
    }

    FixtureInput input{[this](InputSink::Touch phase, engine::Vec2 point) {
        if (phase == InputSink::Touch::DOWN) touchDown(0, point);
        if (phase == InputSink::Touch::MOVE) touchMove(0, point);
        if (phase == InputSink::Touch::UP) touchUp(0, point);
    }};

    static int count(const std::vector<std::string>& lines, const std::string& start) {
        return static_cast<int>(
            std::count_if(lines.begin(), lines.end(),
                          [&](const std::string& line) { return line.rfind(start, 0) == 0; }));
    }
};

// A lost level: the out-of-bubbles offer is declined and the lost window's
// retry costs one energy point; the map opens the same level again, which is
// then won.
TEST_F(RoadPlayerTest, ALostLevelIsRetriedForOneEnergyPointAndThenWon) {
    data()->setEnergy(5);
    RoadPlayer road(input, {1, false, false});
    play(road, 1);
    ASSERT_TRUE(road.done()) << road.report();
    EXPECT_EQ(road.why(), "1 levels won");
    ASSERT_EQ(road.levels().size(), 2u) << road.report();
    EXPECT_EQ(road.levels()[0].rfind("level 1: lost, ", 0), 0u) << road.levels()[0];
    EXPECT_EQ(road.levels()[1].rfind("level 1: won, ", 0), 0u) << road.levels()[1];
    EXPECT_EQ(count(road.windows(), "AddBubbleLayer z 33 tag 26"), 1) << road.report();
    EXPECT_EQ(count(road.windows(), "GameFailLayer z 43"), 1) << road.report();
    EXPECT_EQ(data()->getEnergy(), 4);
    EXPECT_TRUE(data()->getMapLvPass(0));
}

// The energy runs out: the road stops with a clear line instead of pressing
// start (or retry) on and on for the energy offer it would then close; with
// --buy it buys the offer and plays on.
struct OutOfEnergy {
    int energy;
    bool buy;
    int hopeless;
    const char* why;
    int lost;
    int energyLeft;  // -1: whatever the offer gave
};

class RoadPlayerEnergyTest : public RoadPlayerTest,
                             public testing::WithParamInterface<OutOfEnergy> {};

TEST_P(RoadPlayerEnergyTest, TheRoadStopsOrBuysOn) {
    const OutOfEnergy& c = GetParam();
    data()->setEnergy(c.energy);
    RoadPlayer road(input, {1, false, c.buy});
    play(road, c.hopeless);
    ASSERT_TRUE(road.done()) << road.report();
    EXPECT_EQ(road.why(), c.why);
    EXPECT_EQ(count(road.levels(), "level 1: lost, "), c.lost) << road.report();
    if (c.energyLeft >= 0) {
        EXPECT_EQ(data()->getEnergy(), c.energyLeft);
    }
    EXPECT_EQ(count(road.windows(), "DoubleEnergyLayer"), c.buy ? 1 : 0) << road.report();
}

INSTANTIATE_TEST_SUITE_P(Road, RoadPlayerEnergyTest,
                         testing::Values(OutOfEnergy{2, false, 9, "out of energy on the map", 2, 0},
                                         OutOfEnergy{1, false, 9, "out of energy on the map", 1, 0},
                                         OutOfEnergy{1, true, 1, "1 levels won", 1, -1}));

}  // namespace
