/*
 * Checks which listeners a touch reaches, in what order, and who gets the rest of it. Began walks
 * the listeners from the topmost drawn node down, with negative fixed priorities before the scene
 * graph and positive ones after it; a listener claims the touch by returning true, and a claimer
 * that swallows ends the walk. Moved, ended and cancelled then go by touch id to the claimers
 * alone. The tests register listeners through the fixture, send touches and compare the journal,
 * and one of them derives the expected order from a recorded frame.
 */
#include "tests/engine/input/InputFixture.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/RecordingRenderer.h"

namespace inputtest {
namespace {

using engine::Vec2;

// Drawing order here: e (z -1 under a), a, d (child of a), b, c (z 1).
class TouchOrderTest : public InputTest {
protected:
    // The order of adding and the z order differ on purpose: c is added first but its z of 1 draws
    // it last, and e is a child of a yet lies beneath it. Going by insertion order alone would
    // give another result.
    void SetUp() override {
        InputTest::SetUp();
        c = addNode(scene, 1);
        a = addNode(scene);
        b = addNode(scene);
        d = addNode(a);
        e = addNode(a, -1);
        for (auto [node, name] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}, {d, "d"}, {e, "e"}}) {
            // Nobody claims, so a single tap passes through all five listeners and the journal
            // shows the whole order.
            listen(node, name, false);
        }
    }

    engine::Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

TEST_F(TouchOrderTest, SceneGraphListenersRunTopmostDrawnFirst) {
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"c:began", "b:began", "d:began", "a:began", "e:began"}));
}

// Fixed priorities run in ascending order whatever the order of registration: -5 and -1, then the
// five nodes, then 1 and 5.
TEST_F(TouchOrderTest, FixedPrioritiesWrapTheSceneGraph) {
    listenFixed(1, "p1");
    listenFixed(-1, "n1");
    listenFixed(5, "p5");
    listenFixed(-5, "n5");
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n5:began", "n1:began", "c:began", "b:began", "d:began",
                                      "a:began", "e:began", "p1:began", "p5:began"}));
}

TEST_F(TouchOrderTest, ReorderingNodesReordersListeners) {
    a->setLocalZOrder(2);  // a's subtree now above c
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"d:began", "a:began", "e:began", "c:began", "b:began"}));
}

// Both listeners sit on the topmost node, so the drawing order cannot separate them and the
// earlier registration goes first.
TEST_F(TouchOrderTest, ListenersOfOneNodeRunInRegistrationOrder) {
    listen(c, "c2", false);
    tapAnywhere();
    Journal got = takeJournal();
    // Stops the test before the two index accesses below if the journal is too short.
    ASSERT_GE(got.size(), 2u);
    EXPECT_EQ(got[0], "c:began");
    EXPECT_EQ(got[1], "c2:began");
}

// On a tree of nested nodes with mixed z orders, some reordered after they
// were added, touches reach the listeners in the exact reverse of the order
// the frame draws their nodes (the scene's own listener included).
TEST_F(InputTest, TouchOrderIsTheReverseOfTheDrawingOrder) {
    engine::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    std::vector<engine::Node*> nodes = {scene};
    // A fixed seed builds the same tree on each run, so a failure can be repeated. The unsigned
    // product wraps modulo 2^32, and the result is taken from the upper 16 bits: the first call
    // gets 54236, and with a range of 1 that gives 0.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int i = 0; i < 60; ++i) {
        // The first pass can pick only the scene; later ones may pick any node made so far, which
        // gives nesting of varying depth. The z values run from -2 to 2, so children fall on both
        // sides of their parents and many share a value.
        engine::Node* parent = nodes[next(static_cast<std::uint32_t>(nodes.size()))];
        nodes.push_back(addNode(parent, static_cast<int>(next(5)) - 2));
    }
    for (int i = 0; i < 10; ++i) {
        // Index 0 is the scene itself, which is left out; the draw covers 1 to 60.
        engine::Node* moved = nodes[1 + next(static_cast<std::uint32_t>(nodes.size() - 1))];
        moved->setLocalZOrder(static_cast<int>(next(5)) - 2);
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The renderer reports nodes by name, so the name set here doubles as the journal label: a
        // node drawn as n7 is expected as n7:began.
        nodes[i]->setName("n" + std::to_string(i));
        listen(nodes[i], nodes[i]->getName(), false, false);
    }
    // A frame has to run before the names are read, since the renderer records them as the nodes
    // are drawn.
    step();
    Journal expected;
    const std::vector<std::string> drawn = renderer.drawnNames();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) expected.push_back(*it + ":began");
    // Each of the 61 nodes must have been drawn once for the comparison to cover the whole tree.
    ASSERT_EQ(expected.size(), nodes.size());
    tapAnywhere();
    EXPECT_EQ(takeJournal(), expected);
    director()->setRenderer(nullptr);
}

// The hidden node has two children, and all three still answer along with the other two nodes, so
// visibility does not filter touches.
TEST_F(TouchOrderTest, InvisibleNodesStillReceive) {
    a->setVisible(false);
    tapAnywhere();
    EXPECT_EQ(takeJournal().size(), 5u);
}

// One combination for the two stacked listeners. The top one always claims and the lower one
// always asks to swallow, so just the two flags vary.
struct SwallowCase {
    bool topSwallows;
    bool lowerClaims;
    Journal expected;
};

class SwallowTest : public InputTest, public ::testing::WithParamInterface<SwallowCase> {};

TEST_P(SwallowTest, ClaimingSwallowerHidesTheTouchFromListenersBelow) {
    const SwallowCase& param = GetParam();
    engine::Node* lower = addNode(scene);
    engine::Node* top = addNode(scene);
    listen(top, "top", true, param.topSwallows);
    listen(lower, "lower", param.lowerClaims, true);
    dispatcher()->touchBegan(0, {5, 5});
    dispatcher()->touchMoved(0, {6, 6});
    dispatcher()->touchEnded(0, {7, 7});
    EXPECT_EQ(takeJournal(), param.expected);
}

// In the first case the lower listener would claim but never sees began. In the second it sees
// began, declines, and so gets nothing more. In the third both claim, and each later event goes to
// both, top first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SwallowTest,
    ::testing::Values(SwallowCase{true, true, {"top:began", "top:moved", "top:ended"}},
                      SwallowCase{
                          false, false, {"top:began", "lower:began", "top:moved", "top:ended"}},
                      SwallowCase{false,
                                  true,
                                  {"top:began", "lower:began", "top:moved", "lower:moved",
                                   "top:ended", "lower:ended"}}));

// Swallowing takes effect only together with a claim: the top listener declines, so the touch goes
// on to the lower one, which then gets the ended alone.
TEST_F(InputTest, NonClaimingSwallowerDoesNotHide) {
    engine::Node* lower = addNode(scene);
    engine::Node* top = addNode(scene);
    listen(top, "top", false, true);
    listen(lower, "lower", true, true);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"top:began", "lower:began", "lower:ended"}));
}

TEST_F(InputTest, MovedAndEndedGoOnlyToTheClaimerWithTheTouchState) {
    engine::Node* node = addNode(scene);
    std::vector<Vec2> seen;
    auto* listener = listen(node, "n", true, false);
    // This replaces the fixture's callback, so the moved shows up in the vector and not in the
    // journal. From (10, 20) to (15, 18) the delta is (5, -2), and the start location stays (10,
    // 20).
    listener->onTouchMoved = [&](engine::Touch* touch, engine::Event*) {
        seen.push_back(touch->getLocation());
        seen.push_back(touch->getDelta());
        seen.push_back(touch->getStartLocation());
    };
    listen(addNode(scene, -1), "other", false);
    dispatcher()->touchBegan(3, {10, 20});
    dispatcher()->touchMoved(3, {15, 18});
    dispatcher()->touchEnded(3, {400, 700});  // far away: still the claimer's
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "other:began", "n:ended"}));
    EXPECT_EQ(seen, (std::vector<Vec2>{{15, 18}, {5, -2}, {10, 20}}));
}

TEST_F(InputTest, CancelledGoesToTheClaimerAndEndsTheTouch) {
    listen(addNode(scene), "n");
    dispatcher()->touchBegan(0, {1, 1});
    dispatcher()->touchCancelled(0, {1, 1});
    // The cancel has already dropped the touch, so these later events with the same id find
    // nothing.
    dispatcher()->touchMoved(0, {2, 2});
    dispatcher()->touchEnded(0, {2, 2});
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:cancelled"}));
}

TEST_F(InputTest, EventsForUnknownTouchesAreIgnored) {
    listen(addNode(scene), "n");
    dispatcher()->touchMoved(9, {1, 1});
    dispatcher()->touchEnded(9, {1, 1});
    dispatcher()->touchCancelled(9, {1, 1});
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(InputTest, SeveralFingersAreRoutedIndependently) {
    engine::Node* left = addNode(scene);
    engine::Node* right = addNode(scene);
    // Each node claims only the touches that begin on its half of the screen.
    for (auto [node, name, minX] : {std::tuple{left, "left", 0.0f}, {right, "right", 240.0f}}) {
        auto* listener = listen(node, name);
        // The lambda captures plain copies because C++17 does not allow a structured binding to be
        // captured. The label points to a string literal and so outlives the loop.
        const char* label = name;
        const float from = minX;
        listener->onTouchBegan = [this, label, from](engine::Touch* touch, engine::Event*) {
            // The range is half open: left takes x from 0 up to but not including 240, right from
            // 240 up to 480. So 100 goes left and 300 goes right, and the one that declines gets
            // no later events of that finger.
            bool mine = touch->getLocation().x >= from && touch->getLocation().x < from + 240;
            if (mine) journal.push_back(std::string(label) + ":began");
            return mine;
        };
    }
    dispatcher()->touchBegan(1, {100, 100});
    dispatcher()->touchBegan(2, {300, 100});
    dispatcher()->touchMoved(2, {310, 100});
    dispatcher()->touchMoved(1, {110, 100});
    dispatcher()->touchEnded(1, {110, 100});
    dispatcher()->touchMoved(2, {320, 100});
    dispatcher()->touchEnded(2, {320, 100});
    EXPECT_EQ(takeJournal(), (Journal{"left:began", "right:began", "right:moved", "left:moved",
                                      "left:ended", "right:moved", "right:ended"}));
}

TEST_F(InputTest, BeganAgainForALiveIdCancelsTheEarlierTouch) {
    listen(addNode(scene), "n");
    dispatcher()->touchBegan(0, {1, 1});
    // Id 0 has not ended, so its claimer first gets a cancelled for the old touch and then a began
    // for the new one. Each began is thus closed before the next, and the ended belongs to the
    // second.
    dispatcher()->touchBegan(0, {2, 2});
    dispatcher()->touchEnded(0, {2, 2});
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:cancelled", "n:began", "n:ended"}));
    EXPECT_TRUE(log.contains("EventDispatcher: touch 0 began again; cancelling the earlier one"));
}

TEST_F(InputTest, StopPropagationEndsTheBeganPass) {
    engine::Node* lower = addNode(scene);
    auto* top = listen(addNode(scene), "top", false);
    top->onTouchBegan = [this](engine::Touch*, engine::Event* event) {
        journal.push_back("top:began");
        // Returning false would let the touch travel on; stopping the event is what keeps it from
        // the lower listener, which would have claimed it.
        event->stopPropagation();
        return false;
    };
    listen(lower, "lower");
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"top:began"}));
}

TEST_F(InputTest, CurrentTargetIsTheListenersNode) {
    engine::Node* node = addNode(scene);
    engine::Node* seen = nullptr;
    auto* listener = listen(node, "n");
    listener->onTouchBegan = [&](engine::Touch*, engine::Event* event) {
        seen = event->getCurrentTarget();
        return false;
    };
    tapAnywhere();
    EXPECT_EQ(seen, node);
}

// The two switches are tested one at a time, and turning each back on restores delivery without a
// new registration.
TEST_F(InputTest, DisabledListenerOrDispatcherDeliversNothing) {
    auto* listener = listen(addNode(scene), "n");
    listener->setEnabled(false);
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
    listener->setEnabled(true);
    dispatcher()->setEnabled(false);
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
    dispatcher()->setEnabled(true);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:ended"}));
}

TEST_F(InputTest, RegisteringTwiceOrWithoutANodeIsRefused) {
    engine::Node* node = addNode(scene);
    auto* listener = listen(node, "n");
    // The listener already sits in the scene graph, so adding it again is refused for either kind
    // of priority. That makes two equal warnings, while the missing node below has a message of
    // its own. The tap then reaches the listener once, not twice.
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    dispatcher()->addEventListenerWithFixedPriority(listener, -1);
    dispatcher()->addEventListenerWithSceneGraphPriority(makeListener("x", true, true), nullptr);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:ended"}));
    EXPECT_EQ(log.count("EventDispatcher: listener is already registered"), 2u);
    EXPECT_TRUE(log.contains("EventDispatcher: scene-graph listener needs a listener and a node"));
}

}  // namespace
}  // namespace inputtest
