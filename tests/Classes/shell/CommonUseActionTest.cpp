/*
 * Checks the shared button and window animations frame by frame on one node in a running scene.
 * CommonUseAction is given the node to animate and, apart from it, the object whose method or
 * lambda is called at the end. CountingNode usually plays both parts and notes how it looked when
 * called. The tests fix the scale at chosen frames, the exact frame of the call-back, and what
 * happens when the node, the target or the call-back is missing.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "shell/CommonUseAction.h"
#include "tests/support/EngineFixture.h"

namespace {

using Scale = std::pair<float, float>;

// A window-like target that counts the calls of its call-back.
class CountingNode : public engine::Node {
public:
    // The node is autoreleased, so someone must retain it, as a parent does through addChild, for
    // it to outlive the current pool.
    static CountingNode* create() {
        auto* node = new CountingNode();
        node->init();
        node->autorelease();
        return node;
    }
    void done() {
        ++calls;
        // The look is stored inside the call, because later frames or actions could change it
        // before a test gets to check.
        scaleAtCall = {getScaleX(), getScaleY()};
        opacityAtCall = getOpacity();
    }

    int calls = 0;
    Scale scaleAtCall{0, 0};
    // Outside the opacity range of 0 to 255, so a call that did not happen cannot pass for one at
    // opacity 0.
    int opacityAtCall = -1;
};

// One node in a running scene; frames count from the call that starts the
// animation, so frame n is the n-th frame after it (6 frames = 0.1 s).
class CommonUseActionTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        runScene(scene_);
        // The scene holds the node; node_ is a plain pointer and is valid as long as the node
        // stays in the scene.
        node_ = CountingNode::create();
        scene_->addChild(node_);
    }

    Scale scale() const { return {node_->getScaleX(), node_->getScaleY()}; }
    void expectScale(Scale expected, const char* when) const {
        // The scales come out of float interpolation, so they are compared with a small tolerance.
        EXPECT_NEAR(node_->getScaleX(), expected.first, 1e-5) << when;
        EXPECT_NEAR(node_->getScaleY(), expected.second, 1e-5) << when;
    }

    engine::Scene* scene_ = nullptr;
    CountingNode* node_ = nullptr;
};

// The targets of the eleven steps: width and height swing in opposite directions, by 20, 20, 15,
// 15, 10, 10, 5, 5, 2 and 1 percent, and the last step returns to 1.
const std::vector<Scale> kTrembleSteps = {
    {1.2f, 0.8f},   {0.8f, 1.2f},   {1.15f, 0.85f}, {0.85f, 1.15f}, {1.1f, 0.9f}, {0.9f, 1.1f},
    {1.05f, 0.95f}, {0.95f, 1.05f}, {1.02f, 0.98f}, {0.99f, 1.01f}, {1.0f, 1.0f}};

TEST_F(CommonUseActionTest, ButtonTrembleStepsFromTheCurrentScaleAndCallsBackAfterElevenSteps) {
    node_->setScale(0.5f);
    CommonUseAction::buttonTrembleAction(node_, node_, &CountingNode::done);
    // Half of the first 6-frame step: x is (0.5 + 1.2) / 2 = 0.85 and y is (0.5 + 0.8) / 2 = 0.65,
    // so the motion starts from the scale the node had.
    step(3);
    expectScale({0.85f, 0.65f}, "half way from 0.5 to (1.2, 0.8)");
    step(3);
    for (std::size_t i = 0; i < kTrembleSteps.size(); ++i) {
        expectScale(kTrembleSteps[i], "after a step");
        // The call-back belongs to the frame that ends the eleventh step, 66 frames after the
        // start, and must not come at any step before it.
        EXPECT_EQ(node_->calls, i + 1 < kTrembleSteps.size() ? 0 : 1) << i;
        if (i + 1 < kTrembleSteps.size()) step(6);
    }
    EXPECT_EQ(node_->scaleAtCall, Scale(1.0f, 1.0f));
    step(120);
    EXPECT_EQ(node_->calls, 1);
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(CommonUseActionTest, TrembleOnceEndsAtTheBaseScaleWithoutPause) {
    const std::vector<float> bases = {1.0f, 0.5f, 1.3f};
    for (float s : bases) {
        node_->stopAllActions();
        node_->setScale(s);
        CommonUseAction::buttonTrembleActionForever(node_, false, s);
        step(6);
        // The swing is a share of the base: for 0.5 the first step reaches (0.6, 0.4) and the
        // tenth (0.495, 0.505).
        expectScale({s + s * 20 / 100, s - s * 20 / 100}, "first step");
        step(9 * 6);
        expectScale({s - s * 1 / 100, s + s * 1 / 100}, "tenth step: one percent");
        step(6);
        expectScale({s, s}, "end");
        EXPECT_EQ(node_->getNumberOfRunningActions(), 0u) << s;
    }
    // The scale of 2 set here is not taken as the base; the form without one settles at 1.
    node_->setScale(2.0f);
    CommonUseAction::buttonTrembleActionForever(node_, false);
    step(66);
    expectScale({1.0f, 1.0f}, "the form without a base ends at 1");
    EXPECT_EQ(node_->getNumberOfRunningActions(), 0u);
}

TEST_F(CommonUseActionTest, TrembleForeverRestsTwoSecondsAtTheBaseBetweenCycles) {
    const float s = 0.8f;
    CommonUseAction::buttonTrembleActionForever(node_, true, s);
    // One cycle is 66 frames of trembling and 120 of rest. The steps of 6, 60, 119 and 1 add up to
    // these 186, so each round starts exactly where the next cycle does and a drift of one frame
    // would show up.
    for (int cycle = 0; cycle < 3; ++cycle) {
        step(6);
        expectScale({s + s * 20 / 100, s - s * 20 / 100}, "first step of a cycle");
        step(60);
        expectScale({s, s}, "start of the pause");
        step(119);
        expectScale({s, s}, "end of the pause");
        step(1);
    }
    // The whole endless cycle counts as one running action, and stopping it leaves the node at the
    // scale it has.
    EXPECT_EQ(node_->getNumberOfRunningActions(), 1u);
    node_->stopAllActions();
    step(6);
    expectScale({s, s}, "stopped");
}

TEST_F(CommonUseActionTest, PopInStartsSmallAndTransparentAndCallsBackAtScaleOneFullyOpaque) {
    // Values unlike the animation's own start, to show that it overwrites them at once and does
    // not wait for the first frame.
    node_->setScale(2.0f);
    node_->setOpacity(100);
    CommonUseAction::windowTrembleAction(node_, node_, &CountingNode::done);
    expectScale({0.1f, 0.1f}, "at once");
    EXPECT_EQ(node_->getOpacity(), 0);

    step(9);
    expectScale({1.0f, 1.0f}, "after 0.15 s");
    step(27);
    EXPECT_EQ(node_->getOpacity(), 255);  // the 0.6 s fade has ended
    // 9 frames, seven 0.1 s steps of 6 and four 0.06 s steps of 4: 67 frames.
    step(30);
    // 9 + 27 + 30 = 66 frames have passed, one short of the end.
    EXPECT_EQ(node_->calls, 0);
    step(1);
    EXPECT_EQ(node_->calls, 1);
    EXPECT_EQ(node_->scaleAtCall, Scale(1.0f, 1.0f));
    EXPECT_EQ(node_->opacityAtCall, 255);
    step(60);
    EXPECT_EQ(node_->calls, 1);
}

TEST_F(CommonUseActionTest, CloseFadesAndShrinksAndCallsBackOnceAsTheFadeEnds) {
    CommonUseAction::closeWindowTrembleAction(node_, node_, &CountingNode::done);
    step(6);
    expectScale({1.05f, 1.05f}, "after 0.1 s");
    step(6);
    expectScale({1.05f, 1.05f}, "after the pause");
    // Growing and the pause took 6 frames each; the shrinking takes 6 more, so frame 17 is still
    // silent and frame 18 calls back.
    step(5);
    EXPECT_EQ(node_->calls, 0);
    step(1);
    EXPECT_EQ(node_->calls, 1);
    EXPECT_EQ(node_->scaleAtCall, Scale(0.01f, 0.01f));
    EXPECT_EQ(node_->opacityAtCall, 0);
    EXPECT_EQ(node_->getParent(), scene_);  // removing is the call-back's work
    step(30);
    EXPECT_EQ(node_->calls, 1);
}

TEST_F(CommonUseActionTest, NoCallBackAfterTheNodeIsRemovedOrTheTargetIsGone) {
    // The node removed with cleanup: the rest does not happen.
    int calls = 0;
    CommonUseAction::closeWindowTrembleAction(node_, [&calls] { ++calls; });
    // Stops within the animation; node_ is not used after the removal, since the scene may have
    // held its last reference.
    step(6);
    node_->removeFromParent();
    step(60);
    EXPECT_EQ(calls, 0);

    // The target destroyed while the node still animates.
    engine::Node* button = engine::Node::create();
    scene_->addChild(button);
    auto* window = CountingNode::create();
    // Keeps the window alive beyond its autorelease, as it has no parent, so that the release
    // below decides the moment of its end.
    window->retain();
    CommonUseAction::buttonTrembleAction(button, window, &CountingNode::done);
    bool lambdaCalled = false;
    CommonUseAction::windowTrembleAction(button, window, [&lambdaCalled] { lambdaCalled = true; });
    step(1);
    window->release();
    step(120);
    EXPECT_FALSE(lambdaCalled);
    EXPECT_EQ(button->getScaleX(), 1.0f);  // the animation itself ran to its end
}

TEST_F(CommonUseActionTest, NullCallBacksCallNothingAndANullNodeIsLogged) {
    CommonUseAction::windowTrembleAction(node_, nullptr);
    // The class is spelled out because a null pointer gives the compiler no member function type
    // to deduce it from.
    CommonUseAction::closeWindowTrembleAction<CountingNode>(node_, node_, nullptr);
    step(120);
    EXPECT_EQ(node_->calls, 0);

    CommonUseAction::windowTrembleAction(nullptr, node_, &CountingNode::done);
    CommonUseAction::buttonTrembleActionForever(nullptr, true);
    CommonUseAction::buttonTrembleActionForever(nullptr, true, 2.0f);
    EXPECT_TRUE(log.contains("CommonUseAction::windowTrembleAction without a node, skipped"));
    // Both forms of the endless tremble, with and without a base scale, must log the missing node.
    EXPECT_EQ(log.count("CommonUseAction::buttonTrembleActionForever without a node, skipped"), 2u);
}

}  // namespace
