/*
 * Checks what the built-in actions do to a node's properties: values on the way, the value at the
 * end, and how reverse() and clone() behave. A table of cases runs through one parameterized test
 * that prepares a node, starts the action and reads the property after 3 and after 6 frames.
 * Separate tests cover float tweens, instant actions, reversing, cloning and a subclass written
 * outside the engine. Values on the way may differ by rounding, but the table's end values are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/actions/ActionFloat.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/CallFuncN.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Hide.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Place.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "tests/engine/actions/ActionTestSupport.h"

namespace {

using actiontest::ActionTest;
using engine::Node;
using engine::Vec2;

// One property of a node, as two numbers.
struct Reading {
    float first, second;
};

struct ValueCase {
    const char* label;
    // Sets the value the action starts from, so it has to run before runAction().
    std::function<void(Node*)> prepare;
    // A factory and not a ready action, because the parameter list is built before the fixture's
    // SetUp(); the action is then made inside the running test.
    std::function<engine::Action*()> make;
    std::function<Reading(const Node*)> read;
    Reading halfway;  // after 3 of 6 frames
    Reading end;
};

Reading position(const Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Reading scale(const Node* n) { return {n->getScaleX(), n->getScaleY()}; }
// Properties with one number report 0 as the second, and their cases expect 0 there too.
Reading rotation(const Node* n) { return {n->getRotation(), 0}; }
Reading opacity(const Node* n) { return {static_cast<float>(n->getOpacity()), 0}; }

// Takes the scene from ActionTest and adds only the parameter; TestWithParam would bring in a
// second ::testing::Test base.
class ActionValues : public ActionTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ActionValues, HalfwayAndEnd) {
    const ValueCase& c = GetParam();
    Node* node = addNode();
    c.prepare(node);
    node->runAction(c.make());
    // The cases use 0.1 s, which is 6 frames, so 3 steps are half the way and the next 3 finish
    // it.
    step(3);
    Reading mid = c.read(node);
    EXPECT_NEAR(mid.first, c.halfway.first, 1e-3) << c.label;
    EXPECT_NEAR(mid.second, c.halfway.second, 1e-3) << c.label;
    step(3);
    Reading end = c.read(node);
    // No tolerance here: an action must land on its end value itself, so a sum of small steps with
    // a rounding error left in it would fail.
    EXPECT_EQ(end.first, c.end.first) << c.label;
    EXPECT_EQ(end.second, c.end.second) << c.label;
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.label;
}

// "To" actions aim at the given value and "By" actions start from the current one: MoveTo from 10
// to 0.3 passes 5.15, while ScaleBy multiplies (2, 4) by (1.5, 0.5) to end at (3, 2) and passes
// (2.5, 3). RotateTo from 350 to 10 goes down through 180 and does not take the short way over
// 360. Opacity is rounded to whole numbers with halves going up: 255 to 100 gives 177.5, read as
// 178, and 0 to 255 gives 127.5, read as 128.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ActionValues,
    ::testing::Values(ValueCase{"MoveTo",
                                [](Node* n) { n->setPosition(10, 20); },
                                [] { return engine::MoveTo::create(0.1f, Vec2(0.3f, 0.7f)); },
                                position,
                                {5.15f, 10.35f},
                                {0.3f, 0.7f}},
                      ValueCase{"MoveBy",
                                [](Node* n) { n->setPosition(10, 20); },
                                [] { return engine::MoveBy::create(0.1f, Vec2(30, -40)); },
                                position,
                                {25, 0},
                                {40, -20}},
                      ValueCase{"ScaleTo uniform",
                                [](Node* n) { n->setScale(1); },
                                [] { return engine::ScaleTo::create(0.1f, 0.3f); },
                                scale,
                                {0.65f, 0.65f},
                                {0.3f, 0.3f}},
                      ValueCase{"ScaleTo per axis",
                                [](Node* n) { n->setScale(1); },
                                [] { return engine::ScaleTo::create(0.1f, 2, 0); },
                                scale,
                                {1.5f, 0.5f},
                                {2, 0}},
                      ValueCase{"ScaleBy",
                                [](Node* n) { n->setScale(2, 4); },
                                [] { return engine::ScaleBy::create(0.1f, 1.5f, 0.5f); },
                                scale,
                                {2.5f, 3},
                                {3, 2}},
                      ValueCase{"RotateTo goes straight, no wrapping",
                                [](Node* n) { n->setRotation(350); },
                                [] { return engine::RotateTo::create(0.1f, 10); },
                                rotation,
                                {180, 0},
                                {10, 0}},
                      ValueCase{"RotateBy",
                                [](Node* n) { n->setRotation(10); },
                                [] { return engine::RotateBy::create(0.1f, 45); },
                                rotation,
                                {32.5f, 0},
                                {55, 0}},
                      ValueCase{"FadeTo",
                                [](Node* n) { n->setOpacity(255); },
                                [] { return engine::FadeTo::create(0.1f, 100); },
                                opacity,
                                {178, 0},
                                {100, 0}},
                      ValueCase{"FadeOut",
                                [](Node* n) { n->setOpacity(200); },
                                [] { return engine::FadeOut::create(0.1f); },
                                opacity,
                                {100, 0},
                                {0, 0}},
                      ValueCase{"FadeIn",
                                [](Node* n) { n->setOpacity(0); },
                                [] { return engine::FadeIn::create(0.1f); },
                                opacity,
                                {128, 0},
                                {255, 0}}));

TEST_F(ActionTest, ActionFloatRunsFromTo) {
    std::vector<float> values;
    addNode()->runAction(
        engine::ActionFloat::create(0.05f, 10, 40, [&](float v) { values.push_back(v); }));
    step(4);
    ASSERT_EQ(values.size(), 3u);
    // 3 frames over a span of 30 add 10 per step, so the start value 10 itself is not reported.
    EXPECT_FLOAT_EQ(values[0], 20);
    EXPECT_FLOAT_EQ(values[1], 30);
    EXPECT_EQ(values[2], 40);
}

TEST_F(ActionTest, InstantActionsChangeTheTargetAtTheirStep) {
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(engine::Sequence::create(engine::Hide::create(), engine::Place::create({7, 8}),
                                             engine::CallFuncN::create([&](Node* n) { seen = n; }),
                                             nullptr));
    // runAction() alone changes nothing; even an instant action waits for the next step.
    EXPECT_TRUE(node->isVisible());
    // One step is enough for the whole sequence, as instant actions take no frame of their own.
    step(1);
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(node->getPosition(), Vec2(7, 8));
    EXPECT_EQ(seen, node);
    node->runAction(engine::Show::create());
    step(1);
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTest, ReverseUndoesTheMotion) {
    Node* node = addNode();
    node->setPosition(5, 5);
    auto* there = engine::Sequence::create(engine::MoveBy::create(0.1f, Vec2(30, 0)),
                                           engine::ScaleBy::create(0.1f, 2), nullptr);
    // Reversed before anything has run, so the result depends on the amounts given and not on
    // where the node is.
    auto* back = there->reverse();
    ASSERT_NE(back, nullptr);
    node->runAction(engine::Sequence::create(there, back, nullptr));
    // Two parts of 6 frames there and the same back make 24, after which position and scale are
    // where they began.
    step(24);
    EXPECT_TRUE(node->getPosition().equals(Vec2(5, 5)));
    EXPECT_FLOAT_EQ(node->getScale(), 1);
}

TEST_F(ActionTest, ToActionsHaveNoReverse) {
    EXPECT_EQ(engine::MoveTo::create(0.1f, Vec2(1, 1))->reverse(), nullptr);
    // One member without a reverse is enough to make the whole sequence return null, although the
    // MoveBy in it could be reversed.
    EXPECT_EQ(engine::Sequence::create(engine::MoveBy::create(0.1f, Vec2(1, 1)),
                                       engine::ScaleTo::create(0.1f, 2), nullptr)
                  ->reverse(),
              nullptr);
    EXPECT_TRUE(log.containsSubstring("no reverse"));
}

TEST_F(ActionTest, ClonesRunIndependently) {
    Node* a = addNode();
    Node* b = addNode();
    auto* move = engine::MoveBy::create(0.1f, Vec2(60, 0));
    a->runAction(move);
    step(3);
    // The original could not be added to a second node while it runs, so a copy is. It is taken
    // when the original is halfway.
    b->runAction(move->clone());
    // Covers the last 3 frames of the original and the full 6 of the clone.
    step(6);
    EXPECT_FLOAT_EQ(a->getPositionX(), 60);
    EXPECT_FLOAT_EQ(b->getPositionX(), 60);
}

// A custom motion written the way game code does: subclass and override update.
class Wobble : public engine::ActionInterval {
public:
    // Follows the engine's creation pattern: the object is handed to the autorelease pool, so a
    // caller that neither runs nor retains it does not have to delete it.
    static Wobble* create(float duration) {
        auto* action = new Wobble;
        action->initWithDuration(duration);
        action->autorelease();
        return action;
    }
    // The duration is the only setting, so creating a new action from it is a complete copy,
    // without any progress.
    Wobble* clone() const override { return create(duration_); }
    // Turns up to 90 degrees and snaps back to 0 at the end, which works because the last progress
    // is exactly 1. At t = 0.5 the rotation is 45.
    void update(float t) override { target_->setRotation(t < 1 ? 90 * t : 0); }
};

TEST_F(ActionTest, GameCodeCanSubclassActionInterval) {
    Node* node = addNode();
    node->runAction(engine::Sequence::create(Wobble::create(0.1f),
                                             engine::CallFunc::create(noter("end")), nullptr));
    step(3);
    EXPECT_FLOAT_EQ(node->getRotation(), 45);
    step(3);
    EXPECT_FLOAT_EQ(node->getRotation(), 0);
    // The callback follows in the frame where the subclass ends, so a sequence treats it like a
    // built-in action.
    EXPECT_EQ(journal.size(), 1u);
}

}  // namespace
