/*
 * Drives a score label frame by frame and checks the number's rise, its scale pulse and the flag
 * that tells when it is done. Moving labels go into a running scene, because their actions advance
 * with the frames that step runs. The 42-frame flight is checked at its key points, then cut short
 * by a removal, then run twice on one label.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/Score.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

class ScoreTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        runScene(scene_);
    }

    engine::Scene* scene_ = nullptr;
};

TEST_F(ScoreTest, ANewLabelShowsNothingAndIsNotDone) {
    Score* score = Score::create();
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(score->getIsFlyBack());
    EXPECT_EQ(score->getScoreNumber(), nullptr);
    EXPECT_EQ(score->getChildrenCount(), 0u);
    EXPECT_EQ(score->getContentSize().width, 0);
}

TEST_F(ScoreTest, TheNumberRisesFiftyPointsAndPulsesForFortyTwoFramesThenTheLabelIsDone) {
    Score* score = Score::create();
    score->setPosition(120, 300);
    scene_->addChild(score, 16);
    score->addScoreFly(250);

    engine::LabelAtlas* number = score->getScoreNumber();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->getParent(), score);
    EXPECT_EQ(number->getString(), "250");
    EXPECT_EQ(number->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(number->getPosition(), engine::Vec2(0, 0));
    EXPECT_FLOAT_EQ(number->getScale(), 0.1f);

    struct Case {
        int frames;
        float scale;
        bool done;
    };
    // Scales: 0.1 -> 0.7 over 18 frames, hold 12, 0.85 over 6, 0.7 over 6.
    const std::vector<Case> cases = {{9, 0.4f, false},    {18, 0.7f, false},  {30, 0.7f, false},
                                     {33, 0.775f, false}, {36, 0.85f, false}, {41, 0.725f, false},
                                     {42, 0.7f, true}};
    int done = 0;
    for (const Case& c : cases) {
        // Case frames count from the start of the flight, so only the difference is stepped.
        step(c.frames - done);
        done = c.frames;
        // Inside a phase the scale moves linearly: frame 9 gives 0.1 + 0.6 * 9 / 18 = 0.4, and
        // frame 41 gives 0.85 - 0.15 * 5 / 6 = 0.725.
        EXPECT_NEAR(number->getScale(), c.scale, 1e-4) << c.frames;
        EXPECT_NEAR(number->getPositionY(), 50.0f * c.frames / 42, 1e-3) << c.frames;
        EXPECT_EQ(score->getIsFlyBack(), c.done) << c.frames;
    }
    EXPECT_EQ(number->getPositionX(), 0);
    EXPECT_EQ(score->getPosition(), engine::Vec2(120, 300));
    EXPECT_EQ(number->getNumberOfRunningActions(), 0u);
}

TEST_F(ScoreTest, ALabelTakenOffMidRiseNeverFinishes) {
    Score* score = Score::create();
    // The test's own reference keeps the label alive once its parent lets go, so the flag can
    // still be read.
    score->retain();
    scene_->addChild(score);
    score->addScoreFly(10);
    step(20);
    score->removeFromParent();
    // Twenty frames are done and 22 remain, so 60 would finish the flight if its actions still
    // ran.
    step(60);
    EXPECT_FALSE(score->getIsFlyBack());
    score->release();
}

TEST_F(ScoreTest, ASecondNumberReplacesTheFirst) {
    Score* score = Score::create();
    scene_->addChild(score);
    score->addScoreFly(10);
    step(42);
    ASSERT_TRUE(score->getIsFlyBack());
    score->addScoreFly(20);
    // A new flight has to clear the flag, or the label would count as done before its second
    // number has risen.
    EXPECT_FALSE(score->getIsFlyBack());
    ASSERT_EQ(score->getChildrenCount(), 1u);
    EXPECT_EQ(score->getScoreNumber()->getString(), "20");
    step(42);
    EXPECT_TRUE(score->getIsFlyBack());
}

}  // namespace
