/*
 * Gives the input tests a running scene, helpers that register touch listeners, and one journal
 * that the callbacks append to. A test sends touches or keys through the dispatcher and then
 * compares the whole journal, which checks both who was called and in what order. The callbacks
 * hold the fixture's address, so they must not run after it is gone.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace inputtest {

// A running scene and a journal of every listener call ("name:phase").
class InputTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    // z places the node among its siblings, and with it the turn of a listener tied to it: the one
    // on top is called first.
    engine::Node* addNode(engine::Node* parent, int z = 0) {
        engine::Node* node = engine::Node::create();
        parent->addChild(node, z);
        return node;
    }

    // Records every phase under `name`; began answers `claims`.
    engine::EventListenerTouchOneByOne* listen(engine::Node* node, const std::string& name,
                                               bool claims = true, bool swallow = true) {
        auto* listener = makeListener(name, claims, swallow);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    // Unlike in listen(), claims and swallow default to false here, so a fixed listener just
    // watches unless the test asks for more.
    engine::EventListenerTouchOneByOne* listenFixed(int priority, const std::string& name,
                                                    bool claims = false, bool swallow = false) {
        auto* listener = makeListener(name, claims, swallow);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }

    engine::EventListenerTouchOneByOne* makeListener(const std::string& name, bool claims,
                                                     bool swallow) {
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // name and claims are captured by value because the parameters are gone by the time a
        // touch arrives.
        listener->onTouchBegan = [this, name, claims](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":moved");
        };
        listener->onTouchEnded = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":ended");
        };
        listener->onTouchCancelled = [this, name](engine::Touch*, engine::Event*) {
            journal.push_back(name + ":cancelled");
        };
        return listener;
    }

    // The listeners made here answer began without looking at the position, so one point serves as
    // well as another.
    void tapAnywhere() { tap({10, 10}); }

    // Leaves the journal empty, so a later call returns only what was written since this one.
    std::vector<std::string> takeJournal() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

}  // namespace inputtest
