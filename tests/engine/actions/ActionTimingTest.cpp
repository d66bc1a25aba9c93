/*
 * Pins down in which engine frame an action steps, how far it has come by then and when it ends.
 * The first part checks the conversion from seconds to frames on its own; the rest run actions on
 * nodes of a live scene and compare recorded frame numbers with the frame in which the action was
 * started. The common rule is that an action first steps in the frame after its start and, with a
 * length of N frames, ends N frames after it. Order between actions follows the order in which
 * they were started.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CustomAction.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace {

using actiontest::ActionTest;
using engine::Vec2;

struct FramesCase {
    float seconds;
    std::uint64_t frames;
};

// Needs no scene, as framesForDuration() is static, so it does without the engine fixture.
class ActionFrames : public ::testing::TestWithParam<FramesCase> {};

TEST_P(ActionFrames, LengthIsCeilOfSixtyTimesDuration) {
    EXPECT_EQ(engine::ActionInterval::framesForDuration(GetParam().seconds), GetParam().frames)
        << GetParam().seconds;
}

// Zero and negative durations still take one frame, and 0.02 s is 1.2 frames, rounded up to 2. As
// floats, 0.1, 0.3, 0.4 and 1.1 lie slightly above their decimal values, so an exact ceiling of
// sixty times 0.1f would give 7; the expected 6 demands that this tiny excess be ignored.
INSTANTIATE_TEST_SUITE_P(Durations, ActionFrames,
                         ::testing::Values(FramesCase{0, 1}, FramesCase{-1, 1},
                                           FramesCase{0.001f, 1}, FramesCase{1.0f / 60, 1},
                                           FramesCase{0.02f, 2}, FramesCase{1.0f / 30, 2},
                                           FramesCase{0.1f, 6}, FramesCase{0.3f, 18},
                                           FramesCase{0.35f, 21}, FramesCase{0.4f, 24},
                                           FramesCase{1.1f, 66}, FramesCase{2.0f, 120}));

// Records the progress handed to update() and the frame of each step.
struct Trace {
    std::vector<float> progress;
    std::vector<int> frames;
};

TEST_F(ActionTest, StartedBetweenFramesStepsFromTheNextFrameForNFrames) {
    Trace trace;
    engine::Node* node = addNode();
    int start = frame();
    node->runAction(engine::CustomAction::create(0.05f, [&](float t) {
        trace.progress.push_back(t);
        trace.frames.push_back(frame());
    }));
    // Two steps more than the 3 frames of 0.05 s, so a step after the end would show up as an
    // extra entry.
    step(5);
    EXPECT_EQ(trace.frames, (std::vector<int>{start + 1, start + 2, start + 3}));
    ASSERT_EQ(trace.progress.size(), 3u);
    EXPECT_FLOAT_EQ(trace.progress[0], 1.0f / 3);
    EXPECT_FLOAT_EQ(trace.progress[1], 2.0f / 3);
    // Compared exactly, unlike the two before: an action may rely on the last progress being 1 and
    // not a value close to it.
    EXPECT_EQ(trace.progress[2], 1.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ProgressIsStepsOverSixtyTimesDurationAndExactlyOneAtTheEnd) {
    Trace trace;
    // 1.5 frames long: two steps, 2/3 after the first.
    addNode()->runAction(
        engine::CustomAction::create(0.025f, [&](float t) { trace.progress.push_back(t); }));
    step(3);
    ASSERT_EQ(trace.progress.size(), 2u);
    // Progress divides by the unrounded 1.5 frames, not by the 2 steps taken. The second step
    // would come to 2 / 1.5, which is past the end, so it is held at 1.
    EXPECT_NEAR(trace.progress[0], 1 / 1.5, 1e-6);
    EXPECT_EQ(trace.progress[1], 1.0f);
}

TEST_F(ActionTest, StartedInsideAFrameStepsFromTheNextFrame) {
    engine::Node* node = addNode();
    std::vector<int> steps;
    int startFrame = 0;
    // The second action starts from the first one's end call-back (step 1 of
    // a frame) and from a per-frame callback (step 2).
    node->runAction(
        engine::Sequence::create(engine::DelayTime::create(0.05f), engine::CallFunc::create([&] {
                                     startFrame = frame();
                                     node->runAction(engine::CustomAction::create(
                                         0.05f, [&](float) { steps.push_back(frame()); }));
                                 }),
                                 nullptr));
    // The delay takes 3 frames and the action started at its end another 3, so 10 steps cover
    // both.
    step(10);
    EXPECT_EQ(steps, (std::vector<int>{startFrame + 1, startFrame + 2, startFrame + 3}));

    std::vector<int> fromSchedule;
    int scheduledIn = 0;
    node->scheduleOnce(
        [&](float) {
            scheduledIn = frame();
            node->runAction(engine::CustomAction::create(
                1.0f / 60, [&](float) { fromSchedule.push_back(frame()); }));
        },
        0, "start");
    step(3);
    // A one-frame action leaves a single entry; had it stepped in the frame that started it, the
    // entry would be scheduledIn itself.
    EXPECT_EQ(fromSchedule, (std::vector<int>{scheduledIn + 1}));
}

TEST_F(ActionTest, MoveToThenCallFuncCallsBackInTheFrameTheMoveEnds) {
    engine::Node* node = addNode();
    int k = frame();
    Vec2 positionAtCallback;
    node->runAction(engine::Sequence::create(engine::MoveTo::create(0.3f, Vec2(180, 0)),
                                             engine::CallFunc::create([&] {
                                                 note("done");
                                                 positionAtCallback = node->getPosition();
                                             }),
                                             nullptr));
    // 0.3 s is 18 frames at 10 per frame, so after 17 the node is at 170 and the callback is still
    // one step away.
    step(17);
    EXPECT_TRUE(journal.empty());
    EXPECT_FLOAT_EQ(node->getPositionX(), 170);
    step(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"done@" + std::to_string(k + 18)}));
    // The move has written its end position before the callback runs, so code in the callback sees
    // the node at its goal.
    EXPECT_EQ(positionAtCallback, Vec2(180, 0));
}

TEST_F(ActionTest, TwoSlidesEndingInOneFrameCallBackInStartOrder) {
    engine::Node* late = addNode();
    engine::Node* early = addNode();
    // `early` is a later child but starts first; it lasts 12 frames longer.
    early->runAction(engine::Sequence::create(engine::MoveBy::create(0.5f, Vec2(10, 0)),
                                              engine::CallFunc::create(noter("early")), nullptr));
    step(12);
    late->runAction(engine::Sequence::create(engine::MoveBy::create(0.3f, Vec2(10, 0)),
                                             engine::CallFunc::create(noter("late")), nullptr));
    step(30);
    // `late` started 30 frames ago and lasts 18; `early` lasts 30 and had a lead of 12, so both
    // end in this frame.
    int end = frame() - 30 + 18;
    EXPECT_EQ(journal, (std::vector<std::string>{"early@" + std::to_string(end),
                                                 "late@" + std::to_string(end)}));
}

TEST_F(ActionTest, ActionsStepInStartOrderAcrossNodes) {
    engine::Node* a = addNode();
    engine::Node* b = addNode();
    auto tracer = [this](const char* label) {
        return engine::CustomAction::create(1.0f / 60, [this, label](float) { note(label); });
    };
    b->runAction(tracer("b1"));
    a->runAction(tracer("a1"));
    b->runAction(tracer("b2"));
    step(1);
    std::string f = std::to_string(frame());
    // "b2" comes after "a1": actions are not grouped by node, although "b1" and "b2" share one.
    EXPECT_EQ(journal, (std::vector<std::string>{"b1@" + f, "a1@" + f, "b2@" + f}));
}

TEST_F(ActionTest, ARunningActionRetainsItsTarget) {
    engine::Node* node = addNode();
    step(1);  // drain the pool's reference
    unsigned int before = node->getReferenceCount();
    node->runAction(engine::MoveBy::create(0.05f, Vec2(1, 1)));
    EXPECT_EQ(node->getReferenceCount(), before + 1);
    // Three frames finish the 0.05 s move, which must then give its reference to the node back.
    step(3);
    EXPECT_EQ(node->getReferenceCount(), before);
}

TEST_F(ActionTest, ActionsWaitUntilTheNodeEntersTheRunningScene) {
    engine::Node* node = engine::Node::create();
    std::vector<int> steps;
    node->runAction(engine::CustomAction::create(0.05f, [&](float) { steps.push_back(frame()); }));
    // No parent holds the node yet, so the test keeps it alive through the steps that empty the
    // autorelease pool.
    node->retain();
    step(4);
    EXPECT_TRUE(steps.empty());
    scene->addChild(node);
    node->release();
    int entered = frame();
    step(4);
    // Counting begins at the frame of entry; the 4 frames spent outside the scene use up nothing
    // of the 3-frame length.
    EXPECT_EQ(steps, (std::vector<int>{entered + 1, entered + 2, entered + 3}));
}

TEST_F(ActionTest, PausedNodeHoldsItsActionsWhereTheyAre) {
    engine::Node* node = addNode();
    node->runAction(engine::MoveBy::create(0.1f, Vec2(60, 0)));
    step(2);
    node->pause();
    step(10);
    EXPECT_FLOAT_EQ(node->getPositionX(), 20);
    node->resume();
    // 2 of 6 frames were done before the pause, so exactly 4 are left to reach 60.
    step(4);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, AnActionAlreadyRunningIsNotAddedTwice) {
    engine::Node* a = addNode();
    engine::Node* b = addNode();
    auto* move = engine::MoveBy::create(0.1f, Vec2(60, 0));
    a->runAction(move);
    b->runAction(move);
    EXPECT_TRUE(log.containsSubstring("already running"));
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);
    // The manager's total proves that the refused call left no second entry under either node.
    EXPECT_EQ(director()->getActionManager()->getNumberOfRunningActions(), 1u);
}

}  // namespace
