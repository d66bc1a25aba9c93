/*
 * Changes the set of listeners and nodes around and during touch dispatch, often from inside a
 * running callback, and checks who still hears what. A test builds nodes under the fixture's
 * scene, may swap in its own callback, sends touches and compares the journal with the exact
 * sequence expected. Taking the journal also empties it, so a test with several phases checks each
 * one from a clean start. New nodes are held by the autorelease pool as well as by the tree until
 * the pool is drained, so the place of a drain decides whether a removal can destroy a node.
 */
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "tests/engine/input/InputFixture.h"

namespace inputtest {
namespace {

using engine::Event;
using engine::Node;
using engine::Touch;

TEST_F(InputTest, NodeRemovingItselfInBeganGetsNothingFurther) {
    Node* node = addNode(scene);
    engine::WeakPtr<Node> weak(node);
    auto* listener = listen(node, "n");
    listener->onTouchBegan = [this, node](Touch*, Event*) {
        journal.push_back("n:began");
        node->removeFromParent();
        // Still alive here: the dispatcher holds it for the callback.
        journal.push_back(node->isRunning() ? "running" : "left");
        // The touch is claimed even though the node has just left, so the moved and ended below
        // would come here if removal did not also end the claim.
        return true;
    };
    engine::AutoreleasePool::instance().drain();  // the parent holds the only reference
    dispatcher()->touchBegan(0, {1, 1});
    dispatcher()->touchMoved(0, {2, 2});
    dispatcher()->touchEnded(0, {2, 2});
    // A reference parked in the pool during dispatch would keep the weak pointer set, so the pool
    // is emptied before the check.
    engine::AutoreleasePool::instance().drain();
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "left"}));
    EXPECT_FALSE(weak);  // nothing kept the node once the callback returned
}

// Order of the first tap is child, parent, below. The child's callback takes the parent out, so
// the parent's listener is skipped in the pass already under way, while the unrelated node at z -1
// still gets its turn. The second tap finds only that one.
TEST_F(InputTest, NodeRemovingItsParentInsideItsCallbackSilencesTheSubtree) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    Node* below = addNode(scene, -1);
    listen(below, "below", false);
    listen(parent, "parent", false);
    auto* listener = listen(child, "child", false);
    listener->onTouchBegan = [this, parent, child](Touch*, Event*) {
        journal.push_back("child:began");
        parent->removeFromParent();
        // Once removed, the parent is just compared by address and not dereferenced, because the
        // tree held its last reference.
        journal.push_back(child->getParent() == parent ? "attached" : "detached");
        return false;
    };
    engine::AutoreleasePool::instance().drain();  // only the tree holds the nodes
    tapAnywhere();
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"child:began", "detached", "below:began", "below:began"}));
}

// The first moved removes the claimer, so the second moved and the ended have no one to go to, and
// no cancelled is sent in their place.
TEST_F(InputTest, ClaimerRemovedDuringMovedGetsNoEnd) {
    Node* node = addNode(scene);
    auto* listener = listen(node, "n");
    listener->onTouchMoved = [this, node](Touch*, Event*) {
        journal.push_back("n:moved");
        node->removeFromParent();
    };
    dispatcher()->touchBegan(0, {1, 1});
    dispatcher()->touchMoved(0, {2, 2});
    dispatcher()->touchMoved(0, {3, 3});
    dispatcher()->touchEnded(0, {3, 3});
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:moved"}));
}

TEST_F(InputTest, NodeRemovingItselfInEndedIsSafe) {
    Node* node = addNode(scene);
    auto* listener = listen(node, "n");
    listener->onTouchEnded = [this, node](Touch*, Event*) {
        journal.push_back("n:ended");
        node->removeFromParent();
    };
    tapAnywhere();
    // A second full tap shows that the removed node takes no new touch either.
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:ended"}));
}

// The later sibling is drawn on top and so runs first. It declines the touch, which means the
// lower listener is silent because it was removed and not because the touch was claimed above it.
TEST_F(InputTest, ListenerRemovedByAnEarlierCallbackIsSkipped) {
    Node* lower = addNode(scene);
    Node* top = addNode(scene);
    auto* lowerListener = listen(lower, "lower");
    auto* topListener = listen(top, "top", false);
    topListener->onTouchBegan = [this, lowerListener](Touch*, Event*) {
        journal.push_back("top:began");
        dispatcher()->removeEventListener(lowerListener);
        return false;
    };
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"top:began"}));
}

TEST_F(InputTest, ListenerAddedDuringDispatchFirstReceivesTheNextEvent) {
    Node* top = addNode(scene);
    bool added = false;
    auto* listener = listen(top, "top", false);
    listener->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("top:began");
        // The flag limits the addition to the first tap; without it the second tap would add
        // another node.
        if (!added) {
            added = true;
            // At z 5 the new node lies above the running one. It misses the current pass, then
            // comes first in the next: top, then late and top.
            listen(addNode(scene, 5), "late", false);
        }
        return false;
    };
    tapAnywhere();
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"top:began", "late:began", "top:began"}));
}

TEST_F(InputTest, ListenerRemovedAndAddedAgainInOnePassWaitsForTheNextEvent) {
    Node* lower = addNode(scene);
    auto* lowerListener = listen(lower, "lower", false);
    auto* topListener = listen(addNode(scene), "top", false);
    bool moved = false;
    topListener->onTouchBegan = [&](Touch*, Event*) {
        journal.push_back("top:began");
        if (!moved) {
            moved = true;
            // Removal may drop the last reference to the listener, so one is held across the
            // remove and add.
            lowerListener->retain();
            dispatcher()->removeEventListener(lowerListener);
            // Back in the same pass and below the running listener, it could still be reached by a
            // dispatcher that checks just for registration. The expected journal has it wait: top
            // on the first tap, then top and lower on the second.
            dispatcher()->addEventListenerWithSceneGraphPriority(lowerListener, lower);
            lowerListener->release();
        }
        return false;
    };
    tapAnywhere();
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"top:began", "top:began", "lower:began"}));
}

TEST_F(InputTest, CallbackMayReplaceItself) {
    auto* listener = listen(addNode(scene), "n");
    listener->onTouchBegan = [this, listener](Touch*, Event*) {
        std::string tag = "n:began";  // copied out before the closure is replaced
        listener->onTouchBegan = nullptr;
        journal.push_back(tag);
        return true;
    };
    tapAnywhere();
    // With its began callback gone the listener claims nothing, so this tap adds neither a began
    // nor an ended.
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:ended"}));
}

TEST_F(InputTest, NodeOutsideTheRunningSceneGetsNothingUntilItEnters) {
    // Neither this node, which has no parent, nor the one in the second scene is part of the
    // running scene, yet both may register listeners before they enter.
    Node* loose = Node::create();
    listen(loose, "loose");
    engine::Scene* other = engine::Scene::create();
    listen(addNode(other), "other");
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
    scene->addChild(loose);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"loose:began", "loose:ended"}));
}

TEST_F(InputTest, PausedNodeGetsNothingUntilResumed) {
    Node* node = addNode(scene);
    listen(node, "n");
    node->pause();
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
    node->resume();
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n:began", "n:ended"}));
}

TEST_F(InputTest, DispatcherPausesATargetAndOptionallyItsSubtree) {
    Node* parent = addNode(scene);
    Node* child = addNode(parent);
    listen(parent, "parent", false);
    listen(child, "child", false);
    dispatcher()->pauseEventListenersForTarget(parent);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"child:began"}));
    // Without the flag the pause left the child listening; with it the child falls silent too. The
    // resume below passes the same flag, and both answer again, child first.
    dispatcher()->pauseEventListenersForTarget(parent, true);
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
    dispatcher()->resumeEventListenersForTarget(parent, true);
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"child:began", "parent:began"}));
}

TEST_F(InputTest, RemovedNodeLosesItsListenersForGood) {
    Node* parent = addNode(scene);
    // The extra reference keeps the node alive while it has no parent, so the silence after it
    // returns comes from dropped listeners and not from a destroyed node.
    parent->retain();
    listen(parent, "parent", false);
    listen(addNode(parent), "child", false);
    parent->removeFromParent();
    scene->addChild(parent);
    parent->release();
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
}

TEST_F(InputTest, NodeDetachedWithoutCleanupListensAgainOnceBack) {
    Node* node = addNode(scene);
    node->retain();
    listen(node, "n", false);
    // Passing false keeps the listener registered while the node is away: it is silent when
    // detached and answers again without a new registration.
    node->removeFromParentAndCleanup(false);
    tapAnywhere();
    EXPECT_TRUE(takeJournal().empty());
    scene->addChild(node);
    node->release();
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"n:began"}));
}

TEST_F(InputTest, RemoveAllListenersInsideACallbackStopsTheRest) {
    Node* lower = addNode(scene);
    listen(lower, "lower");
    auto* top = listen(addNode(scene), "top", false);
    top->onTouchBegan = [this](Touch*, Event*) {
        journal.push_back("top:began");
        // This clears listeners while the pass is still walking them; the lower one must not be
        // reached now or on the second tap.
        dispatcher()->removeAllEventListeners();
        return false;
    };
    tapAnywhere();
    tapAnywhere();
    EXPECT_EQ(takeJournal(), (Journal{"top:began"}));
}

}  // namespace
}  // namespace inputtest
