/*
 * Checks in which frame the parts of composed actions take effect. Most tests build a sequence,
 * spawn or repeat around marks, callbacks that write label@frame into a journal, then run it on a
 * new node and compare the whole journal. The expected numbers rest on 60 frames a second: a delay
 * of 0.1 seconds is 6 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace {

using actiontest::ActionTest;
using engine::CallFunc;
using engine::DelayTime;
using engine::Vec2;

// Journal entries relative to the frame the action started in.
class Composite : public ActionTest {
protected:
    // The start frame is stored before stepping, so the first step counts as 1 and an instant at
    // the front is marked @1.
    void run(engine::Action* action, int frames) {
        start_ = frame();
        addNode()->runAction(action);
        step(frames);
    }
    // The callback reads start_ when it fires, not when it is made, so marks can be built inside
    // run's own argument, before run sets the start.
    engine::CallFunc* mark(const std::string& label) {
        return CallFunc::create(
            [this, label] { relative.push_back(label + "@" + std::to_string(frame() - start_)); });
    }

    std::vector<std::string> relative;

private:
    int start_ = 0;
};

using Journal = std::vector<std::string>;

// An instant takes no frame of its own: the first delay begins in the same step as a and ends at
// 6, where b, c and the start of the second delay all fall. That delay ends at 12.
TEST_F(Composite, InstantsInASequenceRunAsSoonAsWhatPrecedesThemEnds) {
    run(engine::Sequence::create(mark("a"), DelayTime::create(0.1f), mark("b"), mark("c"),
                                 DelayTime::create(0.1f), mark("d"), nullptr),
        20);
    EXPECT_EQ(relative, (Journal{"a@1", "b@6", "c@6", "d@12"}));
}

TEST_F(Composite, SequenceLengthIsTheSumOfItsParts) {
    auto* sequence = engine::Sequence::create(DelayTime::create(0.1f), DelayTime::create(0.3f),
                                              mark("x"), nullptr);
    // 6 + 18 frames; the mark adds none and so fires at 24, in the frame that ends the last delay.
    EXPECT_EQ(sequence->getFrameCount(), 24u);
    EXPECT_FLOAT_EQ(sequence->getDuration(), 0.4f);
    run(sequence, 30);
    EXPECT_EQ(relative, (Journal{"x@24"}));
}

TEST_F(Composite, NestingDoesNotChangeWhenThingsHappen) {
    // Same timing as Sequence(Delay 0.1, a, Delay 0.1, b).
    run(engine::Sequence::create(
            DelayTime::create(0.1f),
            engine::Sequence::create(mark("a"), DelayTime::create(0.1f), nullptr), mark("b"),
            nullptr),
        20);
    // The inner sequence starts in the frame that ends the outer delay, so its own delay covers 7
    // to 12. A frame lost at either boundary would show up here.
    EXPECT_EQ(relative, (Journal{"a@6", "b@12"}));
}

// The parts start together, so "now" fires at 1 although it is listed after a delay. "after" waits
// for the 12 frames of the longer delay, not the 6 of the shorter.
TEST_F(Composite, SpawnEndsWithItsLongestPart) {
    run(engine::Sequence::create(engine::Spawn::create(DelayTime::create(0.1f), mark("now"),
                                                       DelayTime::create(0.2f), nullptr),
                                 mark("after"), nullptr),
        20);
    EXPECT_EQ(relative, (Journal{"now@1", "after@12"}));
}

TEST_F(Composite, SpawnPartsStepTogether) {
    engine::Node* node = addNode();
    node->runAction(engine::Spawn::create(engine::MoveBy::create(0.1f, Vec2(60, 0)),
                                          engine::ScaleTo::create(0.05f, 2.0f), nullptr));
    // Half of the move's 6 frames bring it to 30, while the scale is 3 frames long and already
    // done. It must hold its end value while the move goes on.
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    EXPECT_FLOAT_EQ(node->getScale(), 2);
    step(3);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, RepeatRunsBackToBack) {
    auto* repeat = engine::Repeat::create(
        engine::Sequence::create(DelayTime::create(0.1f), mark("tick"), nullptr), 3);
    EXPECT_EQ(repeat->getFrameCount(), 18u);
    run(engine::Sequence::create(repeat, mark("end"), nullptr), 30);
    // Each round starts in the frame that ended the one before, so ticks are 6 apart and "end"
    // shares frame 18 with the last.
    EXPECT_EQ(relative, (Journal{"tick@6", "tick@12", "tick@18", "end@18"}));
}

TEST_F(Composite, RepeatOfInstantsRunsAllInOneStep) {
    run(engine::Repeat::create(mark("i"), 3), 3);
    EXPECT_EQ(relative, (Journal{"i@1", "i@1", "i@1"}));
}

TEST_F(Composite, RepeatForeverCyclesUntilStopped) {
    engine::Node* node = addNode();
    // run keeps its node to itself; this test needs the node to stop it, so it counts from a start
    // of its own.
    int start = frame();
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(
        DelayTime::create(0.05f),
        CallFunc::create([&] { relative.push_back(std::to_string(frame() - start)); }), nullptr)));
    step(10);
    // A round is 3 frames, so 10 frames hold three of them; the fourth would come at 12, after the
    // stop.
    EXPECT_EQ(relative, (Journal{"3", "6", "9"}));
    node->stopAllActions();
    step(10);
    EXPECT_EQ(relative.size(), 3u);
}

// Repeat fits its instant rounds into one step, but doing so without an end would hang the frame,
// so here each round waits for the next one.
TEST_F(Composite, RepeatForeverOfAnInstantRunsOncePerFrame) {
    run(engine::RepeatForever::create(mark("i")), 3);
    EXPECT_EQ(relative, (Journal{"i@1", "i@2", "i@3"}));
}

TEST_F(Composite, EmptySequenceEndsAtItsFirstStep) {
    engine::Node* node = addNode();
    node->runAction(engine::Sequence::create(std::vector<engine::FiniteTimeAction*>{}));
    // Even with nothing to do, the sequence counts as running until a step ends it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    step(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(Composite, PartsAfterTheFirstNullAreIgnored) {
    // The null ends the argument list early, just as the closing nullptr does, so b is never part
    // of the sequence.
    engine::FiniteTimeAction* missing = nullptr;
    run(engine::Sequence::create(mark("a"), missing, mark("b"), nullptr), 2);
    EXPECT_EQ(relative, (Journal{"a@1"}));
}

TEST_F(Composite, RepeatOfNothingIsNull) {
    EXPECT_EQ(engine::Repeat::create(nullptr, 2), nullptr);
    EXPECT_EQ(engine::RepeatForever::create(nullptr), nullptr);
    EXPECT_TRUE(log.containsSubstring("null action"));
}

}  // namespace
