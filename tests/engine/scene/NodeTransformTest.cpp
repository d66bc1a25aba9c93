#include <gtest/gtest.h>

#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Size;
using engine::Vec2;
using Transforms = testsupport::EngineFixture;

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << "x";
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << "y";
}

Node* box(float w, float h) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

TEST_F(Transforms, AnchorPlacesTheContentAroundThePosition) {
    Node* node = box(100, 50);
    node->setPosition(200, 300);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    expectNear(node->convertToWorldSpace(Vec2(0, 0)), Vec2(150, 275));
    expectNear(node->convertToWorldSpace(Vec2(100, 50)), Vec2(250, 325));
    expectNear(node->convertToWorldSpaceAR(Vec2(0, 0)), Vec2(200, 300));
    EXPECT_EQ(node->getBoundingBox(), engine::Rect(150, 275, 100, 50));
}

TEST_F(Transforms, PositiveRotationTurnsClockwiseAboutTheAnchor) {
    Node* node = box(100, 50);
    node->setAnchorPoint(Vec2(0, 0));
    node->setPosition(10, 10);
    node->setRotation(90);
    // The content's right edge now points down the screen.
    expectNear(node->convertToWorldSpace(Vec2(100, 0)), Vec2(10, -90));
    expectNear(node->convertToWorldSpace(Vec2(0, 50)), Vec2(60, 10));
}

TEST_F(Transforms, ScaleWorksPerAxisAboutTheAnchor) {
    Node* node = box(100, 100);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(0, 0);
    node->setScale(2, 0.5f);
    expectNear(node->convertToWorldSpace(Vec2(100, 100)), Vec2(100, 25));
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 0.5f);
}

TEST_F(Transforms, ConversionsApplyTheWholeChain) {
    Node* root = box(0, 0);
    root->setPosition(100, 100);
    root->setScale(2);
    Node* middle = box(40, 40);
    middle->setAnchorPoint(Vec2(0.5f, 0.5f));
    middle->setPosition(10, 0);
    middle->setRotation(-90);  // counter-clockwise
    root->addChild(middle);
    Node* leaf = box(10, 10);
    leaf->setPosition(20, 20);
    middle->addChild(leaf);

    // leaf (0,0) -> middle (20,20) -> about middle's centre (20,20): stays
    // (20,20) - (20,20) rotated = 0 -> root (10,0) -> world 100 + 2*10.
    expectNear(leaf->convertToWorldSpace(Vec2(0, 0)), Vec2(120, 100));
    // One unit along leaf's x turns to +y (counter-clockwise), scaled by 2.
    expectNear(leaf->convertToWorldSpace(Vec2(1, 0)), Vec2(120, 102));
    Vec2 world(133, 87);
    expectNear(leaf->convertToWorldSpace(leaf->convertToNodeSpace(world)), world);
    expectNear(leaf->convertToNodeSpaceAR(leaf->convertToWorldSpaceAR(Vec2(3, 4))), Vec2(3, 4));
}

TEST_F(Transforms, LayerPositionIgnoresTheAnchorButPivotsOnIt) {
    engine::Layer* layer = engine::Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(480, 800));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    layer->setAnchorPoint(Vec2(1, 1));
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(10, 20));
    layer->setAnchorPoint(Vec2(0.5f, 0.5f));
    layer->setScale(0.5f);
    // Shrinks towards its centre (250, 420).
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(130, 220));
    layer->setScale(1);
    layer->setRotation(180);
    expectNear(layer->convertToWorldSpace(Vec2(0, 0)), Vec2(490, 820));
}

TEST_F(Transforms, LayersAndScenesTakeTheVisibleSize) {
    setTallScreen();
    EXPECT_EQ(engine::Scene::create()->getContentSize(), Size(480, 1040));
    EXPECT_EQ(engine::Layer::create()->getContentSize(), Size(480, 1040));
    auto* colour = engine::LayerColor::create(engine::Color4B(1, 2, 3, 4), 30, 40);
    EXPECT_EQ(colour->getContentSize(), Size(30, 40));
    EXPECT_EQ(colour->getColor(), engine::Color3B(1, 2, 3));
    EXPECT_EQ(colour->getOpacity(), 4);
}

TEST_F(Transforms, LayersCascadeOpacityPlainNodesDoNot) {
    engine::Layer* layer = engine::Layer::create();
    Node* plain = Node::create();
    Node* leaf = Node::create();
    Node* direct = Node::create();
    layer->addChild(plain);
    layer->addChild(direct);
    plain->addChild(leaf);
    layer->setOpacity(128);
    direct->setOpacity(128);
    leaf->setOpacity(200);
    EXPECT_EQ(direct->getDisplayedOpacity(), 64);
    EXPECT_EQ(plain->getDisplayedOpacity(), 128);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 200);
    plain->setCascadeOpacityEnabled(true);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 100);
}

}  // namespace
