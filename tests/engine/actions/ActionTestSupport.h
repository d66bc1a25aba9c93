/*
 * Gives the action tests a scene that is already running and a way to write down what happened in
 * which engine frame. SetUp() must finish before nodes are added, as it creates the scene they go
 * into.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace actiontest {

// A running scene and a journal of "label@frame" entries.
class ActionTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
        step(3);  // start between frames at a frame number other than 0
    }

    engine::Node* addNode(const std::string& name = "") {
        engine::Node* node = engine::Node::create();
        node->setName(name);
        scene->addChild(node);
        return node;
    }

    int frame() const { return static_cast<int>(director()->getTotalFrames()); }
    void note(const std::string& label) {
        journal.push_back(label + "@" + std::to_string(frame()));
    }
    // Copies the label but keeps a pointer to the fixture, so the returned function must not
    // outlive the test.
    std::function<void()> noter(const std::string& label) {
        return [this, label] { note(label); };
    }

    engine::Scene* scene = nullptr;
    std::vector<std::string> journal;
};

}  // namespace actiontest
