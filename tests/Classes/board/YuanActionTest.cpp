/*
 * Runs an action that moves a node round an oval and compares the node with the oval's own
 * equation, at 60 frames to the second. Progress from 0 to 1 becomes an angle that starts at the
 * right-hand end, growing for counter-clockwise and falling for clockwise, and the z-order changes
 * once past the half. The tests cover both directions, copy and reverse, a default config, and the
 * action nested in a repeated sequence.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/YuanAction.h"
#include "board/YuanConfig.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

// One full turn in radians; the cut decimals are far below the 1e-3 tolerance at these radii.
constexpr double kTurn = 6.2831852;

YuanConfig ovalConfig(bool counterClockwise) {
    YuanConfig config;
    config.center = engine::Vec2(100, 200);
    // Different radii let a swap of the two axes show up.
    config.radiusX = 20;
    config.radiusY = 10;
    config.isCounterClockwise = counterClockwise;
    config.zOrders = {3, 7};
    return config;
}

// A moving node and a sibling, so z-order changes are real reorders.
class YuanActionTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        runScene(scene_);
        mover_ = engine::Node::create();
        scene_->addChild(mover_);
        // The sibling's 5 lies between the two orders, so going from 3 to 7 takes the mover from
        // behind it to in front.
        scene_->addChild(engine::Node::create(), 5);
    }

    // The angle is in radians from the positive x axis, with y pointing up: a quarter turn on the
    // oval gives (100, 210).
    void expectAt(double angle, const YuanConfig& config, const char* when) const {
        EXPECT_NEAR(mover_->getPositionX(), config.center.x + config.radiusX * std::cos(angle),
                    1e-3)
            << when;
        EXPECT_NEAR(mover_->getPositionY(), config.center.y + config.radiusY * std::sin(angle),
                    1e-3)
            << when;
    }

    engine::Scene* scene_ = nullptr;
    engine::Node* mover_ = nullptr;
};

TEST_F(YuanActionTest, ACounterClockwiseOrbitGoesUpFirstAndSwitchesZAfterHalfWay) {
    const YuanConfig config = ovalConfig(true);
    mover_->runAction(YuanAction::create(1.0f, config));
    struct Case {
        int frames;
        int z;
    };
    // Frames after the start; 60 frames make the whole second.
    const std::vector<Case> cases = {{1, 3}, {15, 3}, {30, 3}, {31, 7}, {45, 7}, {60, 7}};
    int done = 0;
    for (const Case& c : cases) {
        step(c.frames - done);
        done = c.frames;
        expectAt(kTurn * c.frames / 60.0, config, "on the orbit");
        // The switch comes after the half, not on it: frame 30 still has 3 and frame 31 has 7.
        EXPECT_EQ(mover_->getLocalZOrder(), c.z) << c.frames;
    }
    EXPECT_NEAR(mover_->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(mover_->getPositionY(), 200, 1e-3);
    EXPECT_EQ(mover_->getNumberOfRunningActions(), 0u);
}

TEST_F(YuanActionTest, AClockwiseOrbitGoesDownFirst) {
    const YuanConfig config = ovalConfig(false);
    mover_->runAction(YuanAction::create(1.0f, config));
    step(15);
    // Going clockwise, a quarter of the way is the same place as three quarters counter-clockwise:
    // (100, 190).
    expectAt(kTurn * 0.75, config, "a quarter of the way, clockwise");
    EXPECT_NEAR(mover_->getPositionY(), 190, 1e-3);
    step(45);
    EXPECT_NEAR(mover_->getPositionX(), 120, 1e-3);
    EXPECT_NEAR(mover_->getPositionY(), 200, 1e-3);
}

TEST_F(YuanActionTest, CopyKeepsTheOrbitAndReverseRunsItTheOtherWay) {
    YuanAction* orbit = YuanAction::create(0.5f, ovalConfig(true));
    ASSERT_NE(orbit, nullptr);
    YuanAction* copy = orbit->clone();
    YuanAction* back = orbit->reverse();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(copy->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(back->getDuration(), 0.5f);
    EXPECT_TRUE(copy->getConfig().isCounterClockwise);
    EXPECT_FALSE(back->getConfig().isCounterClockwise);
    EXPECT_EQ(back->getConfig().zOrders, (std::pair<int, int>(3, 7)));
    for (float t : {0.1f, 0.25f, 0.6f}) {
        EXPECT_FLOAT_EQ(copy->getPositionXAtOval(t), orbit->getPositionXAtOval(t));
        // The reversed orbit at t stands where the first one stands at 1 - t: at 0.25 it has
        // turned back a quarter, the same angle as three quarters forward.
        EXPECT_NEAR(back->getPositionXAtOval(t), orbit->getPositionXAtOval(1 - t), 1e-4);
        EXPECT_NEAR(back->getPositionYAtOval(t), orbit->getPositionYAtOval(1 - t), 1e-4);
    }
    // Unstarted: a progress step has no target to move.
    orbit->update(0.3f);
    EXPECT_EQ(orbit->getTarget(), nullptr);
}

TEST_F(YuanActionTest, ABareConfigStaysOnItsCentre) {
    YuanConfig config;
    EXPECT_EQ(config.center, engine::Vec2(0, 0));
    EXPECT_EQ(config.zOrders, (std::pair<int, int>(0, 0)));
    config.center = engine::Vec2(40, 50);
    mover_->runAction(YuanAction::create(1.0f, config));
    // With the radii left at their defaults the orbit has no extent, so the node is on the centre
    // at whatever angle frame 20 gives.
    step(20);
    EXPECT_EQ(mover_->getPosition(), engine::Vec2(40, 50));
}

// The swallowed shot: the orbit with a shrink, repeated, ended by a call-back
// that takes the node off; it circles once and goes.
TEST_F(YuanActionTest, InsideARepeatedSpawnItCirclesOnceBeforeTheCallBackRemovesTheNode) {
    YuanConfig config = ovalConfig(true);
    config.radiusY = config.radiusX;
    int calls = 0;
    auto* once =
        engine::Sequence::create(engine::Spawn::create(YuanAction::create(1.0f, config),
                                                       engine::ScaleTo::create(1.0f, 0.1f)),
                                 engine::CallFuncN::create([&calls](engine::Node* node) {
                                     ++calls;
                                     node->removeFromParent();
                                 }),
                                 nullptr);
    // The call-back's removal drops the scene's reference; this one keeps the node alive for the
    // checks that follow.
    mover_->retain();
    mover_->runAction(engine::RepeatForever::create(once));
    step(30);
    expectAt(kTurn * 0.5, config, "half way round");
    // Half way from 1 to 0.1 is 0.55.
    EXPECT_NEAR(mover_->getScale(), 1 - 0.9 * 0.5, 1e-4);
    EXPECT_EQ(calls, 0);
    step(30);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(mover_->getParent(), nullptr);
    // Two more rounds' worth of frames: the removal has stopped the repeat, so the call-back is
    // not made again.
    step(120);
    EXPECT_EQ(calls, 1);
    mover_->release();
}

}  // namespace
