/*
 * Checks the order in which a frame draws the node tree and what reaches the renderer for a node.
 * A RecordingRenderer on the test's stack is handed to the director, the tree is built with named,
 * and the records are read back after a step. Without a renderer frames still run, but nothing is
 * recorded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using DrawOrder = testsupport::EngineFixture;

// The returned pointer is borrowed: the parent owns the node.
Node* named(Node* parent, const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    return node;
}

TEST_F(DrawOrder, NegativeZBeforeTheParentThenTheRestByArrival) {
    engine::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    scene->setName("scene");
    runScene(scene);
    Node* a = named(scene, "a", 1);
    named(scene, "b", -2);
    named(scene, "c", 0);
    named(a, "a.back", -1);
    named(a, "a.front", 0);
    named(scene, "d", 1);
    step(1);
    // Children with negative z come before their parent, the others after it by z. "a" and "d"
    // share z 1, so the order of adding decides, and a's own children are drawn around it before
    // "d" gets its turn.
    EXPECT_EQ(renderer.drawnNames(),
              (std::vector<std::string>{"b", "scene", "c", "a.back", "a", "a.front", "d"}));
    EXPECT_EQ(renderer.getFramesDrawn(), 1);
}

TEST_F(DrawOrder, InvisibleSubtreesAreSkippedAndTransformsAndOpacityArrive) {
    engine::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    engine::Scene* scene = engine::Scene::create();
    runScene(scene);
    auto* layer = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
    layer->setName("layer");
    scene->addChild(layer);
    Node* shown = named(layer, "shown");
    shown->setPosition(30, 40);
    Node* hidden = named(layer, "hidden");
    named(hidden, "under-hidden");
    // Hides "under-hidden" as well, though that node's own flag is untouched.
    hidden->setVisible(false);
    step(1);
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"layer", "shown"}));
    const auto* record = renderer.find("shown");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->worldOrigin, engine::Vec2(30, 40));
    // The plain child has no colour of its own here; 128 is the layer's alpha passed down.
    EXPECT_EQ(record->opacity, 128);
    EXPECT_EQ(record->node, shown);
}

TEST_F(DrawOrder, NothingIsDrawnWithoutARenderer) {
    engine::RecordingRenderer renderer;
    runScene(engine::Scene::create());
    step(2);
    EXPECT_EQ(renderer.getFramesDrawn(), 0);
    director()->setRenderer(&renderer);
    step(2);
    EXPECT_EQ(renderer.getFramesDrawn(), 2);
}

}  // namespace
