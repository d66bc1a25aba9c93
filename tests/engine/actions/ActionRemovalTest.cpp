/*
 * Steps a running scene frame by frame while actions, or the nodes they drive, are taken away, and
 * checks what still runs. Callbacks write to the fixture's journal, so an empty or short journal
 * shows that later parts were dropped. Weak pointers tell whether a node was released, since a raw
 * pointer could not be read after that. Durations turn into frames at 60 per second, and the step
 * counts follow from that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/CustomAction.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace {

using actiontest::ActionTest;
using engine::CallFunc;
using engine::Vec2;

TEST_F(ActionTest, CleanupInsideACallBackStopsTheRestOfTheSequence) {
    engine::Node* node = addNode();
    node->runAction(engine::Sequence::create(CallFunc::create([node] { node->removeFromParent(); }),
                                             CallFunc::create(noter("after")), nullptr));
    step(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActionTest, RemovedNodeNeverCallsBack) {
    engine::WeakPtr<engine::Node> weak(addNode());
    weak.get()->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                                   CallFunc::create(noter("late")), nullptr));
    // The 0.1 s delay lasts 6 frames, so the node goes after 2 of them and the 10 further steps
    // pass the point where "late" would have run.
    step(2);
    weak.get()->removeFromParent();
    step(10);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(weak);  // released once its action let go
}

TEST_F(ActionTest, RemoveSelfEndsTheNodeAndItsActions) {
    engine::WeakPtr<engine::Node> weak(addNode());
    weak.get()->runAction(engine::Sequence::create(engine::DelayTime::create(0.05f),
                                                   engine::RemoveSelf::create(),
                                                   CallFunc::create(noter("after")), nullptr));
    weak.get()->runAction(engine::MoveBy::create(1.0f, Vec2(1, 0)));
    // The 0.05 s delay ends in the third frame and RemoveSelf acts in that same step, while the
    // move still has 57 of its 60 frames to go.
    step(3);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    step(1);
    EXPECT_FALSE(weak);
}

TEST_F(ActionTest, StoppingALaterActionInTheSameFrameSkipsItsStep) {
    engine::Node* first = addNode();
    engine::Node* second = addNode();
    second->runAction(engine::CustomAction::create(1.0f, [this](float) { note("second"); }));
    first->runAction(engine::CustomAction::create(1.0f, [this](float) { note("first"); }));
    // Started later than both: stops the second one in the frame it runs.
    first->runAction(engine::Sequence::create(
        engine::DelayTime::create(1.0f / 60),
        CallFunc::create([second] { second->stopAllActions(); }), nullptr));
    // The one-frame delay ends in the first step, after both custom actions have had their turn,
    // so "second" is noted in f1 and missing from f2.
    step(2);
    std::string f1 = std::to_string(frame() - 1), f2 = std::to_string(frame());
    EXPECT_EQ(journal, (std::vector<std::string>{"second@" + f1, "first@" + f1, "first@" + f2}));
}

TEST_F(ActionTest, AnActionMayStopItselfAndItsNodeFromItsOwnStep) {
    engine::Node* node = addNode();
    auto* self = engine::CustomAction::create(1.0f, [&](float) {
        note("step");
        node->stopAllActions();
        node->removeFromParent();
    });
    node->runAction(self);
    step(3);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ActionTest, StopActionByTagStopsTheFirstWithThatTag) {
    engine::Node* node = addNode();
    auto* a = engine::MoveBy::create(1.0f, Vec2(60, 0));
    auto* b = engine::MoveBy::create(1.0f, Vec2(0, 60));
    a->setTag(7);
    b->setTag(7);
    node->runAction(a);
    node->runAction(b);
    EXPECT_EQ(node->getActionByTag(7), a);
    EXPECT_EQ(node->getActionByTag(8), nullptr);
    node->stopActionByTag(7);
    EXPECT_EQ(node->getActionByTag(7), b);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // 30 of 60 frames bring `b` halfway, to 30; x stays 0 because `a` was stopped before its first
    // step.
    step(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 0);
    EXPECT_FLOAT_EQ(node->getPositionY(), 30);
}

TEST_F(ActionTest, StopActionIgnoresAnotherNodesAction) {
    engine::Node* a = addNode();
    engine::Node* b = addNode();
    auto* move = engine::MoveBy::create(0.1f, Vec2(60, 0));
    a->runAction(move);
    b->stopAction(move);
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);
    a->stopAction(move);
    EXPECT_EQ(a->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RemovalWithoutCleanupPausesAndReaddingResumes) {
    engine::Node* node = addNode();
    // Removal drops the scene's reference, so the test holds one of its own until addChild() has
    // taken over again.
    node->retain();
    node->runAction(engine::MoveBy::create(0.1f, Vec2(60, 0)));
    step(2);
    node->removeFromParentAndCleanup(false);
    step(5);
    // The move covers 10 per frame: 2 frames give 20, the 5 frames outside add nothing, and the
    // last 4 give 60.
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    scene->addChild(node);
    node->release();
    step(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
}

}  // namespace
