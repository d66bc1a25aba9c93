/*
 * Covers what happens to falling bubbles: bounces off butterflies and pegs, the jars at the
 * bottom, the score, and the butterflies' own coming and going. Helpers put bubbles and
 * butterflies straight into the level's arrays, so a collision pass can be called by hand on a
 * known position. Bounce results depend on the position at contact, quick hits on the time from
 * the engine clock, and butterfly flights on stepped frames. A butterfly takes a slot number from
 * a pool when it is called and gives it back after it has left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "board/GameLayer.h"
#include "board/HuDie.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/platform/Clock.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

constexpr float DEG_TO_RAD = 0.0174533f;
// The direction whose Tool::getRotate reading is `degrees` (it divides by 3.14).
engine::Vec2 readingDirection(float degrees) {
    // A reading of 60 becomes 60 * 3.14 / 180 = 1.0467 radians, where true pi gives 1.0472. At
    // speed 2 that gap would move the velocity by about 0.001, ten times the tolerance in
    // expectHeading.
    const double radians = degrees * 3.14 / 180.0;
    return engine::Vec2(static_cast<float>(std::cos(radians)),
                        static_cast<float>(std::sin(radians)));
}

class GameLayerHudieTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(3, GAME_MODE_STAR);
    }

    // Makes the bubble a child of the layer and an entry of the down array, because a bubble that
    // leaves play is checked to be gone from both.
    PaopaoBig* falling(const engine::Vec2& at, float vx, float vy) {
        PaopaoBig* bubble = PaopaoBig::initWithType(Paopao_Hong);
        bubble->setPosition(at);
        bubble->m_vx = vx;
        bubble->m_vy = vy;
        bubble->setPaopaoState(PAOPAO_STATE_DOWN);
        layer->addChild(bubble, GAME_LAYER_PAOPAO_Z);
        layer->getPaopaoDownArray().emplace_back(bubble);
        return bubble;
    }

    // Skips the flight: the butterfly stands at its place and can be hit at once.
    HuDie* restingButterfly(const engine::Vec2& at) {
        HuDie* butterfly = HuDie::create();
        butterfly->setPosition(at);
        butterfly->setIsCanCollide(true);
        layer->addChild(butterfly, GAME_LAYER_HUDIE_Z);
        layer->getHudieArray().emplace_back(butterfly);
        return butterfly;
    }

    // Uses true pi, unlike readingDirection: the bounce is expected to read the angle with 3.14
    // but to set the velocity from exact degrees.
    static void expectHeading(PaopaoBig* bubble, float degrees, float speed) {
        EXPECT_NEAR(bubble->m_vx, speed * std::cos(degrees * DEG_TO_RAD), 1e-4);
        EXPECT_NEAR(bubble->m_vy, speed * std::sin(degrees * DEG_TO_RAD), 1e-4);
    }

    float radius() const { return GameLayer::getPaopaoDiameter() / 2; }

    // Effect 41 draws one of three files on every play, so count them all.
    static int effectPlays() {
        int plays = 0;
        for (const engine::AudioCall& call : engine::AudioPlayer::getInstance()->calls()) {
            plays += call.op == "playEffect" ? 1 : 0;
        }
        return plays;
    }
};

TEST_F(GameLayerHudieTest, ButterflyBouncesNearStraightUpArePushedOutAndSlowed) {
    struct Case {
        float reading;
        float leaves;
        float speedIn;
        float speedOut;
    };
    // Readings of 88 and 92 are pushed out to 85 and 95, so no bubble keeps bouncing nearly
    // straight up. Speeds 3 and 5 lose one, while 2 and 1.5 stay as they are.
    const Case cases[] = {{88, 85, 1.5f, 1.5f},
                          {92, 95, 1.5f, 1.5f},
                          {60, 60, 3, 2},
                          {135, 135, 2, 2},
                          {30, 30, 5, 4}};
    const engine::Vec2 q(200, 250);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reading);
        // Otherwise the butterfly of the case before would still stand at the same point and be
        // hit as well.
        layer->getHudieArray().clear();
        restingButterfly(q);
        const engine::Vec2 dir = readingDirection(c.reading);
        // The bubble always moves straight down, so the different headings can come only from
        // where it sits around the butterfly.
        PaopaoBig* bubble = falling(q + dir * 20, 0, -c.speedIn);
        layer->cycleCollideHudie(bubble);
        expectHeading(bubble, c.leaves, c.speedOut);
        // 21 + 10 = 31. The bounce also moves the bubble out to this distance along its new
        // heading: leaving at 60 degrees it ends near (215.5, 276.8).
        const float rim = radius() + 10;
        EXPECT_NEAR(bubble->getPositionX(), q.x + rim * std::cos(c.leaves * DEG_TO_RAD), 1e-3);
        EXPECT_NEAR(bubble->getPositionY(), q.y + rim * std::sin(c.leaves * DEG_TO_RAD), 1e-3);
    }
}

TEST_F(GameLayerHudieTest, OnlyArrivedButterfliesAreHit) {
    HuDie* butterfly = restingButterfly(engine::Vec2(200, 250));
    butterfly->setIsCanCollide(false);
    // Only 15 points from the butterfly, well inside 31, so the flag alone prevents the hit.
    PaopaoBig* bubble = falling(engine::Vec2(200, 265), 1, -2);
    const int sounds = soundPlays(25);
    layer->cycleCollideHudie(bubble);
    EXPECT_FLOAT_EQ(bubble->m_vx, 1);
    EXPECT_FLOAT_EQ(bubble->m_vy, -2);
    EXPECT_EQ(soundPlays(25), sounds);
}

TEST_F(GameLayerHudieTest, QuickRepeatedHitsCountUpAndSlowOnesStartAgain) {
    const engine::Vec2 q(200, 250);
    restingButterfly(q);
    PaopaoBig* bubble = falling(q, 0, -1);
    struct Hit {
        int advanceMs;
        int count;
        int sound;
    };
    // A gap of up to 99 ms raises the count and one of 100 ms sets it back to 0. The gap runs from
    // the hit before, not from the first of the series. The sound is 25 plus the count but stops
    // at 28, so counts 3 and 4 sound alike.
    const Hit hits[] = {{0, 0, 25},  {99, 1, 26},  {50, 2, 27}, {10, 3, 28},
                        {10, 4, 28}, {100, 0, 25}, {1, 1, 26}};
    for (const Hit& hit : hits) {
        SCOPED_TRACE(hit.advanceMs);
        engine::Clock::advance(hit.advanceMs);
        // The hit before pushed the bubble out to the rim, so it has to be put back to touch
        // again.
        bubble->setPosition(q + engine::Vec2(0, 5));
        const int before = soundPlays(hit.sound);
        layer->cycleCollideHudie(bubble);
        EXPECT_EQ(bubble->getCollideHudieTime(), hit.count);
        EXPECT_EQ(soundPlays(hit.sound), before + 1);
    }
}

TEST_F(GameLayerHudieTest, PegBouncesLoseTwoAboveSpeedTwo) {
    const auto& pegs = layer->getCollideBoneArray();
    ASSERT_EQ(pegs.size(), 6u);
    // "hit3" stands at (192, 120) with radius 6 in the committed jars.
    const engine::Vec2 c(192, 120);
    struct Case {
        float reading;
        float leaves;
        float speedIn;
        float speedOut;
    };
    // Pegs use the same angles as butterflies but take two off the speed: 3 leaves 1 and 2.5
    // leaves 0.5, while 1.5 is kept.
    const Case cases[] = {{60, 60, 3, 1}, {88, 85, 1.5f, 1.5f}, {92, 95, 2.5f, 0.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.reading);
        const int sounds = soundPlays(40);
        // 20 is less than 21 + 6, so bubble and peg overlap.
        PaopaoBig* bubble = falling(c + readingDirection(k.reading) * 20, 0, -k.speedIn);
        layer->cycleCollideBone(bubble);
        expectHeading(bubble, k.leaves, k.speedOut);
        EXPECT_EQ(soundPlays(40), sounds + 1);
        EXPECT_EQ(bubble->getParent(), layer);
    }
}

TEST_F(GameLayerHudieTest, ABubbleBelowThePegsEntersTheJarUnderIt) {
    ASSERT_EQ(layer->getYanwuArray().size(), 5u);
    // The jars are not equal fifths of 480: at x = 101 the bubble still enters jar 0, though a
    // fifth is only 96 wide. Past the right edge, at 485, the last jar takes it.
    const std::pair<float, int> cases[] = {{50, 0},  {101, 0}, {150, 1}, {240, 2},
                                           {350, 3}, {430, 4}, {479, 4}, {485, 4}};
    for (const auto& [x, jar] : cases) {
        SCOPED_TRACE(x);
        // Puts all the smoke back to rest, since the case before left its jar playing yanwu1.
        for (const auto& smoke : layer->getYanwuArray()) smoke->getAnimation()->play("yanwu0");
        PaopaoBig* bubble = falling(engine::Vec2(x, 100), 0, -3);
        // Keeps the bubble readable after the layer and the down array have let go of it.
        engine::RefPtr<PaopaoBig> held(bubble);
        const int sounds = effectPlays();
        layer->cycleCollideBone(bubble);
        EXPECT_GE(effectPlays(), sounds + 1);
        EXPECT_EQ(bubble->getParent(), nullptr);
        EXPECT_TRUE(layer->getPaopaoDownArray().empty());
        for (int j = 0; j < 5; ++j) {
            EXPECT_EQ(animationOf(layer->getYanwuArray()[j].get()), j == jar ? "yanwu1" : "yanwu0")
                << j;
        }
    }
    step(21);
    EXPECT_EQ(animationOf(layer->getYanwuArray()[4].get()), "yanwu0");
}

TEST_F(GameLayerHudieTest, EveryFallingBubbleStepsOnceAndOneLeavingTheBottomIsGone) {
    layer->getCollideBoneArray().clear();  // no jar can catch anything
    PaopaoBig* first = falling(engine::Vec2(100, -30), 0, -2);
    PaopaoBig* second = falling(engine::Vec2(300, 400), 1, 0);
    second->m_gravity = 0.2f;
    engine::RefPtr<PaopaoBig> held(first);
    // The first bubble is removed during this pass, and the second must still move exactly once.
    // Gravity acts before the move: the speed goes from 0 to -0.2 and y from 400 to 399.8 in the
    // same step.
    layer->checkPaopaoDown();
    EXPECT_EQ(first->getParent(), nullptr);
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 1u);
    EXPECT_EQ(layer->getPaopaoDownArray()[0].get(), second);
    EXPECT_FLOAT_EQ(second->getPositionX(), 301);
    EXPECT_FLOAT_EQ(second->getPositionY(), 400 - 0.2f);
}

TEST_F(GameLayerHudieTest, AFallingBubbleDropsBetweenThePegsIntoTheMiddleJarAndScores) {
    ASSERT_NE(layer->m_gameUI, nullptr);
    GameData::shareGameData()->setGameScore(0);
    PaopaoBig* bubble = falling(engine::Vec2(240, 500), 0, 0);
    bubble->m_gravity = 0.2f;
    engine::RefPtr<PaopaoBig> held(bubble);
    int frames = 0;
    // Falling 400 points from rest at 0.2 a frame takes about 63 passes, since 0.1 * 63 * 64 =
    // 403. The limit of 300 only ends the loop if the bubble is never caught.
    while (!layer->getPaopaoDownArray().empty() && frames < 300) {
        layer->checkPaopaoDown();
        ++frames;
    }
    EXPECT_EQ(bubble->getParent(), nullptr);
    EXPECT_EQ(GameData::shareGameData()->getGameScore(), 1000);
    EXPECT_EQ(animationOf(layer->getYanwuArray()[2].get()), "yanwu1");
}

TEST_F(GameLayerHudieTest, AButterflyHitScoresTheBaseTimesTheQuickHitCount) {
    ASSERT_NE(layer->m_gameUI, nullptr);
    const engine::Vec2 q(200, 250);
    restingButterfly(q);
    PaopaoBig* bubble = falling(q + engine::Vec2(0, 5), 0, -1);
    const int base = layer->getPaopaoScoreBase(bubble);
    GameData::shareGameData()->setGameScore(0);
    layer->cycleCollideHudie(bubble);
    EXPECT_EQ(GameData::shareGameData()->getGameScore(), base);
    engine::Clock::advance(40);
    bubble->setPosition(q + engine::Vec2(0, 5));
    layer->cycleCollideHudie(bubble);
    // The second hit comes 40 ms later with a count of 1 and scores twice the base, so the total
    // is three times the base.
    EXPECT_EQ(GameData::shareGameData()->getGameScore(), base + 2 * base);
}

TEST_F(GameLayerHudieTest, ButterfliesFlyToFreeSlotsAndAtMostSixComeOut) {
    const int arrivals = soundPlays(23);
    // The slots are taken as soon as the butterflies are called, which empties the pool, but the
    // array fills only on arrival, 48 frames later. A seventh call finds no slot and makes no
    // sound.
    for (int i = 0; i < 6; ++i) layer->addHudie(engine::Vec2(240, 500));
    EXPECT_TRUE(layer->getHudieTypeArray().empty());
    EXPECT_TRUE(layer->getHudieArray().empty());
    layer->addHudie(engine::Vec2(240, 500));
    EXPECT_EQ(soundPlays(23), arrivals + 6);

    step(47);
    EXPECT_TRUE(layer->getHudieArray().empty());
    step(1);
    ASSERT_EQ(layer->getHudieArray().size(), 6u);
    std::set<int> slots;
    const float ys[] = {270, 210, 300, 290, 200, 260};
    const float dx[] = {0, 0, -30, 30, 0, 0};
    for (const auto& butterfly : layer->getHudieArray()) {
        const int n = butterfly->getIndexPos();
        slots.insert(n);
        EXPECT_TRUE(butterfly->getIsCanCollide());
        // The order of the slots is not fixed, so each place is looked up by its number. Slot 3
        // gives floor(205.7) - 30 = 175 at height 300.
        EXPECT_FLOAT_EQ(butterfly->getPositionX(), std::floor(480.0f * n / 7) + dx[n - 1]);
        EXPECT_FLOAT_EQ(butterfly->getPositionY(), ys[n - 1]);
    }
    EXPECT_EQ(slots, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

TEST_F(GameLayerHudieTest, AMissSendsTheFirstTwoAwayAndTheirSlotsComeBackOnce) {
    const int leaves = soundPlays(24);
    // With no butterfly out, the call still plays its sound and does nothing harmful to the array.
    layer->deleteHudie();
    EXPECT_EQ(soundPlays(24), leaves + 1);

    for (int i = 0; i < 3; ++i) layer->addHudie(engine::Vec2(240, 500));
    step(48);
    ASSERT_EQ(layer->getHudieArray().size(), 3u);
    HuDie* stays = layer->getHudieArray()[2].get();
    layer->deleteHudie();
    step(30);
    layer->deleteHudie();  // the same two again, still on their way
    EXPECT_EQ(layer->getHudieArray().size(), 3u);
    step(30);
    ASSERT_EQ(layer->getHudieArray().size(), 1u);
    EXPECT_EQ(layer->getHudieArray()[0].get(), stays);
    // Lets the time of the second order run out too, so that a slot given back twice would show
    // up.
    step(60);
    std::vector<int> pool = layer->getHudieTypeArray();
    // Sorting puts equal slots side by side for adjacent_find. Six slots less the one still in use
    // leave five.
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(std::adjacent_find(pool.begin(), pool.end()), pool.end());
    EXPECT_EQ(pool.size(), 5u);
}

}  // namespace
