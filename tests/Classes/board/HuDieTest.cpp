/*
 * Puts butterflies through their looks and actions and judges the result mainly by the animation
 * their armature child is playing. setType picks the look and setActionIndex then starts an
 * animation for that look, so the tests that expect an exact name call them in that order.
 * Butterflies that must animate are added to the running scene built in SetUp, because step
 * advances the frames that bring a bump to its end.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "board/HuDie.h"
#include "engine/armature/Armature.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

// Frames of the bump animations in bubble01.ExportJson.
constexpr int kBumpFrames = 18;

class HuDieTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        runScene(scene_);
    }

    // Gives null when the tagged child is missing or is no armature. playing() uses the result
    // without a check, so it needs a butterfly whose armature exists.
    static engine::Armature* armatureOf(HuDie* butterfly) {
        return dynamic_cast<engine::Armature*>(butterfly->getChildByTag(HuDie::ARMATURE_TAG));
    }
    static std::string playing(HuDie* butterfly) {
        return armatureOf(butterfly)->getAnimation()->getCurrentMovementID();
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(HuDieTest, LooksNameTheirIdleAndBumpAnimations) {
    struct Case {
        int type;
        const char* idle;
        const char* bump;
    };
    const std::vector<Case> cases = {{1, "hudie00daiji", "hudie00peng"},
                                     {2, "hudie01daiji", "hudie01peng"},
                                     {3, "hudie02daiji", "hudie02peng"},
                                     {4, "hudie03daiji", "hudie03peng"},
                                     {5, "hudie04daiji", "hudie04peng"},
                                     {0, "", ""},
                                     {6, "", ""}};
    // Look n uses the names numbered n - 1, so look 3 idles as "hudie02daiji". Looks 0 and 6 are
    // the neighbours of the valid range 1 to 5.
    for (const Case& c : cases) {
        EXPECT_EQ(HuDie::getIdleName(c.type), c.idle) << c.type;
        EXPECT_EQ(HuDie::getBumpName(c.type), c.bump) << c.type;
    }
}

TEST_F(HuDieTest, ANewButterflyHasARandomLookIdlesInNoSlotAndCannotBeHit) {
    std::set<int> looks;
    for (int i = 0; i < 60; ++i) {
        HuDie* butterfly = HuDie::create();
        ASSERT_NE(butterfly, nullptr);
        ASSERT_GE(butterfly->getType(), 1);
        ASSERT_LE(butterfly->getType(), 5);
        looks.insert(butterfly->getType());
        EXPECT_EQ(butterfly->getIndexPos(), 0);
        EXPECT_FALSE(butterfly->getIsCanCollide());

        ASSERT_EQ(butterfly->getChildrenCount(), 1u);
        engine::Armature* armature = armatureOf(butterfly);
        ASSERT_NE(armature, nullptr);
        EXPECT_EQ(armature->getName(), "bubble01");
        EXPECT_EQ(armature->getLocalZOrder(), 1);
        EXPECT_EQ(playing(butterfly), HuDie::getIdleName(butterfly->getType()));
    }
    // If the five looks are equally likely, 60 draws miss one of them less than once in 100,000
    // runs.
    EXPECT_EQ(looks.size(), 5u);
}

TEST_F(HuDieTest, ABumpPlaysOnceAndReturnsToIdleInTheFrameItCompletes) {
    HuDie* butterfly = HuDie::create();
    butterfly->setType(3);
    butterfly->setIndexPos(4);
    butterfly->setIsCanCollide(true);
    scene_->addChild(butterfly, 5);
    step(10);

    butterfly->setActionIndex(1);
    EXPECT_EQ(playing(butterfly), "hudie02peng");
    // After 17 of the 18 frames the bump must still be playing; the next single step is the one
    // that brings back the idle.
    step(kBumpFrames - 1);
    EXPECT_EQ(playing(butterfly), "hudie02peng");
    step(1);
    EXPECT_EQ(playing(butterfly), "hudie02daiji");
    step(100);
    EXPECT_EQ(playing(butterfly), "hudie02daiji");
    EXPECT_TRUE(armatureOf(butterfly)->getAnimation()->isPlaying());
    EXPECT_EQ(butterfly->getIndexPos(), 4);
    EXPECT_TRUE(butterfly->getIsCanCollide());
}

TEST_F(HuDieTest, ABumpDuringABumpStartsItAgain) {
    HuDie* butterfly = HuDie::create();
    butterfly->setType(1);
    scene_->addChild(butterfly);
    butterfly->setActionIndex(1);
    step(10);
    butterfly->setActionIndex(1);
    // Without a restart the first bump would end 8 frames after the second call. Seeing it still
    // play 17 frames after that call, 27 after the first, proves that the count began again.
    step(kBumpFrames - 1);
    EXPECT_EQ(playing(butterfly), "hudie00peng");
    step(1);
    EXPECT_EQ(playing(butterfly), "hudie00daiji");
}

TEST_F(HuDieTest, IndexZeroCutsABumpShort) {
    HuDie* butterfly = HuDie::create();
    butterfly->setType(5);
    scene_->addChild(butterfly);
    butterfly->setActionIndex(1);
    step(5);
    butterfly->setActionIndex(0);
    EXPECT_EQ(playing(butterfly), "hudie04daiji");
    // The cut bump had 13 frames left. Stepping 36 passes that point, so a late completion would
    // show up as a changed animation.
    step(kBumpFrames * 2);
    EXPECT_EQ(playing(butterfly), "hudie04daiji");
}

TEST_F(HuDieTest, ALookOutsideTheTableIsLoggedAndPlaysNothing) {
    HuDie* butterfly = HuDie::create();
    scene_->addChild(butterfly);
    butterfly->setType(9);
    butterfly->setActionIndex(1);
    EXPECT_TRUE(log.contains("HuDie: no animation for look 9"));
    EXPECT_FALSE(armatureOf(butterfly)->getAnimation()->isPlaying());
    // Runs past the length of a bump to show that no idle starts later either.
    step(kBumpFrames + 1);
    EXPECT_FALSE(armatureOf(butterfly)->getAnimation()->isPlaying());
}

TEST_F(HuDieTest, AButterflyRemovedMidBumpIsGoneQuietly) {
    HuDie* butterfly = HuDie::create();
    scene_->addChild(butterfly);
    butterfly->setActionIndex(2);
    step(3);
    butterfly->removeFromParent();
    // Steps beyond a full bump after the removal, which gives a completion still pending the time
    // to fire. Getting through these frames without a crash is the whole check.
    step(kBumpFrames + 5);
    SUCCEED();
}

}  // namespace
