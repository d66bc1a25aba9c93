/*
 * Checks where a star puts its armature and that the standing animation keeps running. The star
 * node stays at its parent's origin while the armature child carries the cell's point, so code
 * that wants the visible place must read getPosX and getPosY, not the node's position. The second
 * test needs a running scene for frames to reach the armature.
 */
#include <gtest/gtest.h>

#include "board/Xingxing.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

class XingxingTest : public testsupport::EngineFixture {};

TEST_F(XingxingTest, AStarStandsAtItsParentsOriginWithItsAnimationAtTheCell) {
    Xingxing* star = Xingxing::create(25.5f, 719);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(star->getContentSize().width, 0);
    EXPECT_EQ(star->getXingxingCol(), 0);
    EXPECT_FLOAT_EQ(star->getPosX(), 25.5f);
    EXPECT_FLOAT_EQ(star->getPosY(), 719);

    ASSERT_EQ(star->getChildrenCount(), 1u);
    // A child of another type would give null here, and the next assertion stops the test before
    // it is dereferenced.
    auto* armature = dynamic_cast<engine::Armature*>(star->getChildren().front());
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getName(), "bubble");
    EXPECT_EQ(armature->getPosition(), engine::Vec2(25.5f, 719));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "dingbuxingxing");

    star->setXingxingCol(7);
    EXPECT_EQ(star->getXingxingCol(), 7);
}

TEST_F(XingxingTest, TheStandingAnimationKeepsPlayingInARunningScene) {
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    Xingxing* star = Xingxing::create(10, 20);
    scene->addChild(star);
    auto* armature = static_cast<engine::Armature*>(star->getChildren().front());
    step(200);
    EXPECT_TRUE(armature->getAnimation()->isPlaying());
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "dingbuxingxing");
}

}  // namespace
