/*
 * Checks what happens to a node, and to its actions, schedules and listeners, as it enters, leaves
 * or dies. The fixture starts with a running scene, so adding a node to it enters the node at
 * once. Probe nodes write their callbacks to a shared journal, while other tests count ticks and
 * touches. Much turns on how a node is removed: with cleanup its schedules, actions and listeners
 * are gone for good, without cleanup they are only paused until it enters again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;

// Journals its life-cycle calls.
class Probe : public Node {
public:
    // The journal has to be set before the node can enter, since the callbacks use it unchecked.
    // The pool then owns the node until a parent or a retain takes over.
    static Probe* create(std::vector<std::string>* journal, const std::string& name) {
        auto* probe = new Probe;
        probe->journal_ = journal;
        probe->setName(name);
        probe->autorelease();
        return probe;
    }
    // Writes its entry before calling the base, which passes the call on to the children. A parent
    // therefore shows up ahead of its children in the journal.
    void onEnter() override {
        journal_->push_back(getName() + ".enter");
        Node::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        journal_->push_back(getName() + ".finish");
        Node::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        journal_->push_back(getName() + ".exitStart");
        Node::onExitTransitionDidStart();
    }
    void onExit() override {
        journal_->push_back(getName() + ".exit");
        Node::onExit();
    }
    // Called once per frame, but only after scheduleUpdate and while the node is running.
    void update(float) override { journal_->push_back(getName() + ".update"); }

private:
    std::vector<std::string>* journal_ = nullptr;
};

class Lifecycle : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// Each phase covers the whole subtree before the next begins: all enters, then all finishes, and
// on removal all exitStarts before the first exit. A child added to a parent that isn't running
// gets no call until the parent enters.
TEST_F(Lifecycle, AChildAddedToARunningParentEntersAtOnce) {
    Probe* parent = Probe::create(&journal, "p");
    parent->addChild(Probe::create(&journal, "c"));
    EXPECT_TRUE(journal.empty());
    scene->addChild(parent);
    EXPECT_EQ(journal, (Journal{"p.enter", "c.enter", "p.finish", "c.finish"}));
    EXPECT_TRUE(parent->isRunning());
    journal.clear();
    parent->addChild(Probe::create(&journal, "late"));
    EXPECT_EQ(journal, (Journal{"late.enter", "late.finish"}));
    journal.clear();
    parent->removeFromParent();
    EXPECT_EQ(journal, (Journal{"p.exitStart", "c.exitStart", "late.exitStart", "p.exit", "c.exit",
                                "late.exit"}));
}

TEST_F(Lifecycle, SchedulesWaitForTheRunningSceneAndPauseWhenLeaving) {
    Probe* node = Probe::create(&journal, "n");
    // The node is without a parent during steps that drain the pool, both here and after its
    // removal, so the test must own a reference.
    node->retain();
    node->scheduleUpdate();
    step(3);
    EXPECT_TRUE(journal.empty());
    scene->addChild(node);
    journal.clear();
    step(2);
    EXPECT_EQ(journal, (Journal{"n.update", "n.update"}));
    // Without cleanup the update stays registered but paused: it reports as scheduled and yet
    // doesn't run until the node is back in the scene.
    node->removeFromParentAndCleanup(false);
    journal.clear();
    step(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(node->isScheduled("update"));
    scene->addChild(node);
    journal.clear();
    step(1);
    EXPECT_EQ(journal, (Journal{"n.update"}));
    node->release();
}

// What a node set up outside the scene (an action, a pause) is taken up when
// it enters, whatever else it did or did not do before.
TEST_F(Lifecycle, WhatANodeSetUpBeforeEnteringIsTakenUpWhenItEnters) {
    Node* acted = Node::create();
    int done = 0;
    // The action waits while its target is outside the scene. It also keeps the node alive through
    // the two steps below, which is why this node needs no reference of its own.
    acted->runAction(engine::CallFunc::create([&] { ++done; }));
    // A pause doesn't keep a node alive as an action does, so this one is held by a RefPtr.
    engine::RefPtr<Node> paused(Node::create());
    paused->pause();
    step(2);
    EXPECT_EQ(done, 0);
    scene->addChild(acted);
    scene->addChild(paused.get());
    int ticks = 0;
    paused->schedule([&](float) { ++ticks; }, "tick");
    step(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ticks, 2) << "entering resumed what the pause had paused";
    paused->removeFromParentAndCleanup(false);
    step(2);
    EXPECT_EQ(ticks, 2) << "and leaving pauses it again";
}

TEST_F(Lifecycle, CleanupStopsActionsSchedulesAndListenersForTheSubtree) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int calls = 0;
    child->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                              engine::CallFunc::create([&] { ++calls; }), nullptr));
    child->schedule([&](float) { ++calls; }, 0.05f, "tick");
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Raises the count and, as the result is then above 0, also claims the touch.
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) { return ++calls > 0; };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, child);
    // Keeps the parent, and through it the child, alive to be inspected and added again after the
    // removal.
    parent->retain();
    parent->removeFromParent();
    step(10);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // Back in the scene nothing comes back to life.
    scene->addChild(parent);
    step(10);
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(calls, 0);
    parent->release();
}

TEST_F(Lifecycle, PauseAndResumeCoverActionsSchedulesAndListeners) {
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    int touches = 0, ticks = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        ++touches;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    layer->schedule([&](float) { ++ticks; }, "tick");
    layer->pause();
    step(2);
    tap(engine::Vec2(100, 100));
    // Neither counter ever goes down, so a sum of 0 means that both are 0.
    EXPECT_EQ(touches + ticks, 0);
    layer->resume();
    step(2);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(touches, 1);
}

// A node's leaving and entering pause and resume exactly the listeners it has
// at that moment, however many were added and removed before.
TEST_F(Lifecycle, LeavingAndEnteringFollowTheListenersANodeHasNow) {
    engine::Layer* layer = engine::Layer::create();
    layer->retain();
    scene->addChild(layer);
    int first = 0, second = 0;
    // Adds a touch listener that counts into the given variable. The inner lambda copies the
    // pointer, because it outlives this call and a reference to the parameter would dangle.
    auto listen = [&](int* count) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [count](engine::Touch*, engine::Event*) {
            ++*count;
            return false;
        };
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
        return listener;
    };
    engine::EventListener* a = listen(&first);
    listen(&second);
    dispatcher()->removeEventListener(a);
    // The false keeps the remaining listener, only paused: the tap while the layer is away counts
    // nothing, and the one after its return reaches the second listener alone.
    scene->removeChild(layer, false);
    tap(engine::Vec2(100, 100));
    scene->addChild(layer);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // All gone, then one anew: it pauses with the node too.
    dispatcher()->removeAllEventListeners();
    listen(&first);
    scene->removeChild(layer, false);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(first, 0);
    scene->addChild(layer);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    // Cleanup takes the listener for good.
    layer->removeFromParent();
    scene->addChild(layer);
    tap(engine::Vec2(100, 100));
    EXPECT_EQ(first, 1);
    layer->release();
}

// The callback removes the node that owns it. The cleanup has to end the schedule while it is
// firing, hence one call in three steps, and the node has to outlive the callback although its
// parent has let it go.
TEST_F(Lifecycle, ANodeMayRemoveItselfInsideItsOwnSchedule) {
    engine::WeakPtr<Node> weak(Node::create());
    scene->addChild(weak.get());
    int calls = 0;
    // A raw copy for the callback to capture; the scene is the node's owner, so the weak pointer
    // can still expire afterwards.
    Node* node = weak.get();
    node->schedule(
        [&, node](float) {
            ++calls;
            node->removeFromParent();
            node->setPosition(1, 1);  // still alive until the callback returns
        },
        "suicide");
    step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(weak);
}

TEST_F(Lifecycle, ADestroyedNodeLeavesNoScheduleBehind) {
    int calls = 0;
    {
        Node* node = Node::create();
        scene->addChild(node);
        node->schedule([&](float) { ++calls; }, "tick");
        scene->removeChild(node, false);  // no cleanup: the node dies with its schedule
    }
    // The pool still holds the node until the first step drains it. Until then the schedule is
    // paused because the node has left the scene, and afterwards it must have gone with the node.
    step(2);
    EXPECT_EQ(calls, 0);
    // A new node, maybe at the same address, starts unpaused and clean.
    Node* fresh = Node::create();
    scene->addChild(fresh);
    EXPECT_FALSE(fresh->isScheduled("tick"));
    // The scheduler looks targets up by pointer. A pause mark left from the dead node would freeze
    // a new one that happens to get the same address.
    EXPECT_FALSE(director()->getScheduler()->isTargetPaused(fresh));
}

TEST_F(Lifecycle, ChildrenChangedInsideOnEnterAreSafe) {
    // A parent whose onEnter removes one child and adds another.
    struct Rebuilder : Node {
        // The order matters: "old" is removed before the base call, so it never enters, and "new"
        // is added after it, when the parent is already running and the child enters at once.
        void onEnter() override {
            removeChildByName("old");
            Node::onEnter();
            Node* fresh = Node::create();
            fresh->setName("new");
            addChild(fresh);
        }
    };
    auto* parent = new Rebuilder;
    parent->autorelease();
    Node* old = Node::create();
    old->setName("old");
    parent->addChild(old);
    parent->addChild(Node::create());
    scene->addChild(parent);
    // Asserted because the next line uses the child without a check.
    ASSERT_NE(parent->getChildByName("new"), nullptr);
    EXPECT_TRUE(parent->getChildByName("new")->isRunning());
    EXPECT_EQ(parent->getChildByName("old"), nullptr);
    // The unnamed child and "new" remain, so changing the list while entering neither lost nor
    // doubled a child.
    EXPECT_EQ(parent->getChildrenCount(), 2u);
}

}  // namespace
