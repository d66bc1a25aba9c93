/*
 * Checks which world points a clipping node lets through, who keeps its stencil alive, and what it
 * hands to the renderer. Most tests need no drawing: they build a stencil, wrap it in a clipping
 * node and ask containsWorldPoint, which must follow later changes to the stencil, the inversion
 * and the threshold. The last test steps whole frames into a recording renderer and reads back the
 * clips and the depth at which nodes were drawn.
 */
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/RecordingRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::ClippingNode;
using engine::Color4F;
using engine::DrawNode;
using engine::Node;
using engine::Size;
using engine::Vec2;

const Color4F WHITE{1, 1, 1, 1};

class ClippingNodeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        runScene(scene);
    }

    // A node with no shapes of its own, so its content box is what counts when it serves as a
    // stencil.
    static Node* box(float x, float y, float w, float h) {
        Node* node = Node::create();
        node->setPosition(x, y);
        node->setContentSize(Size(w, h));
        return node;
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ClippingNodeTest, PropertiesAndDefaults) {
    ClippingNode* clip = ClippingNode::create();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getStencil(), nullptr);
    EXPECT_FALSE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 1);
    clip->setInverted(true);
    clip->setAlphaThreshold(0.25f);
    EXPECT_TRUE(clip->isInverted());
    EXPECT_FLOAT_EQ(clip->getAlphaThreshold(), 0.25f);

    Node* stencil = box(0, 0, 1, 1);
    ClippingNode* withStencil = ClippingNode::create(stencil);
    EXPECT_EQ(withStencil->getStencil(), stencil);
    EXPECT_EQ(stencil->getParent(), nullptr);  // not a child
    EXPECT_TRUE(withStencil->getChildren().empty());
}

TEST_F(ClippingNodeTest, WithoutStencilNothingShowsUnlessInverted) {
    ClippingNode* clip = ClippingNode::create();
    EXPECT_FALSE(clip->containsWorldPoint({0, 0}));
    clip->setInverted(true);
    EXPECT_TRUE(clip->containsWorldPoint({0, 0}));
}

TEST_F(ClippingNodeTest, ContentBoxStencilFollowsEveryTransform) {
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    holder->setScale(2);
    scene->addChild(holder);
    ClippingNode* clip = ClippingNode::create(box(10, 0, 50, 20));
    clip->setPosition(5, 5);
    holder->addChild(clip);
    // Stencil spans x 15..65, y 5..25 in the holder, so world x 130..230, y 210..250.
    struct Case {
        Vec2 world;
        bool inside;
    };
    // Each edge comes from the holder's position plus twice the local one: 100 + 2 * 15 = 130 on
    // the left and 100 + 2 * 65 = 230 on the right. Points exactly on the corners count as inside,
    // and one unit further out does not.
    for (const Case& c : std::vector<Case>{{{130, 210}, true},
                                           {{230, 250}, true},
                                           {{180, 230}, true},
                                           {{129, 230}, false},
                                           {{180, 251}, false},
                                           {{60, 40}, false}}) {
        EXPECT_EQ(clip->containsWorldPoint(c.world), c.inside) << c.world.x << "," << c.world.y;
        clip->setInverted(true);
        EXPECT_EQ(clip->containsWorldPoint(c.world), !c.inside) << "inverted";
        clip->setInverted(false);
    }
}

TEST_F(ClippingNodeTest, DrawNodeStencilUsesItsShapes) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidCircle({0, 0}, 10, 0, 32, WHITE);
    stencil->drawSolidRect({100, 0}, {120, 10}, WHITE);
    stencil->setPosition(50, 50);
    ClippingNode* clip = ClippingNode::create(stencil);
    scene->addChild(clip);
    // The point is offset (7, 7) from the circle's centre, a distance of about 9.9 and just within
    // the radius of 10; (8, 8) is about 11.3 away and falls outside.
    EXPECT_TRUE(clip->containsWorldPoint({57, 57}));
    EXPECT_FALSE(clip->containsWorldPoint({58, 58}));  // inside the bounding square only
    EXPECT_TRUE(clip->containsWorldPoint({160, 55}));
    // Lies in the gap between the circle, which ends at x 60, and the rectangle, which starts at x
    // 150, so the shapes are tested one by one and not by their common bounds.
    EXPECT_FALSE(clip->containsWorldPoint({140, 55}));
    clip->setInverted(true);
    EXPECT_FALSE(clip->containsWorldPoint({57, 57}));
    EXPECT_TRUE(clip->containsWorldPoint({58, 58}));
}

TEST_F(ClippingNodeTest, AlphaThresholdDropsFaintShapes) {
    DrawNode* stencil = DrawNode::create();
    stencil->drawDot({0, 0}, 5, Color4F(1, 1, 1, 0.1f));
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_TRUE(clip->containsWorldPoint({0, 0}));  // threshold 1 counts every drawn pixel
    clip->setAlphaThreshold(0.5f);
    // The dot's alpha of 0.1 is below the new threshold, so it no longer counts.
    EXPECT_FALSE(clip->containsWorldPoint({0, 0}));
}

TEST_F(ClippingNodeTest, StencilAreaIsTheUnionOfItsVisibleNodes) {
    Node* stencil = box(0, 0, 10, 10);
    Node* child = box(100, 0, 10, 10);
    stencil->addChild(child);
    ClippingNode* clip = ClippingNode::create(stencil);
    EXPECT_TRUE(clip->containsWorldPoint({5, 5}));
    EXPECT_TRUE(clip->containsWorldPoint({105, 5}));
    child->setVisible(false);
    EXPECT_FALSE(clip->containsWorldPoint({105, 5}));
    // Hiding the stencil's root takes away its own box too, after the child's area has already
    // gone.
    stencil->setVisible(false);
    EXPECT_FALSE(clip->containsWorldPoint({5, 5}));
    stencil->setVisible(true);
    stencil->setScale(0);  // collapsed: covers nothing
    EXPECT_FALSE(clip->containsWorldPoint({0, 0}));
}

TEST_F(ClippingNodeTest, StencilIsRetainedAndEntersAndLeavesWithTheNode) {
    Node* first = box(0, 0, 1, 1);
    // A weak pointer does not keep the node alive, so it shows when the last owner lets go.
    engine::WeakPtr<Node> weakFirst(first);
    ClippingNode* clip = ClippingNode::create(first);
    // The test holds its own reference because the drain below would otherwise free the clipping
    // node, which has no parent yet. The release at the end balances it.
    clip->retain();
    engine::AutoreleasePool::instance().drain();
    ASSERT_TRUE(weakFirst);  // kept by the clipping node alone
    EXPECT_FALSE(first->isRunning());
    scene->addChild(clip);
    EXPECT_TRUE(first->isRunning());

    Node* second = box(0, 0, 1, 1);
    // The clipping node is running by now, so the new stencil must start at once and not wait for
    // the next time the node enters.
    clip->setStencil(second);
    EXPECT_TRUE(second->isRunning());
    // Empties the pool first, so that a reference still waiting there cannot keep the old stencil
    // alive.
    engine::AutoreleasePool::instance().drain();
    EXPECT_FALSE(weakFirst);  // released when replaced

    clip->removeFromParent();
    EXPECT_FALSE(second->isRunning());
    clip->release();
}

TEST_F(ClippingNodeTest, DrawingHandsTheClipToTheRendererAroundTheChildren) {
    engine::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    DrawNode* stencil = DrawNode::create();
    stencil->drawSolidRect({0, 0}, {40, 20}, WHITE);
    stencil->setName("stencil");
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(100, 300);
    Node* inside = box(0, 0, 10, 10);
    inside->setName("inside");
    clip->addChild(inside);
    Node* outside = box(0, 0, 10, 10);
    outside->setName("outside");
    scene->addChild(clip);
    scene->addChild(outside);
    step();

    // The stencil has a name too but is missing from the list: it shapes the clip and is not drawn
    // as a node.
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"inside", "outside"}));
    EXPECT_EQ(renderer.find("inside")->clipDepth, 1);
    // The depth is back to 0 for the sibling drawn next, so the clip was closed after the
    // children.
    EXPECT_EQ(renderer.find("outside")->clipDepth, 0);
    ASSERT_EQ(renderer.clips().size(), 1u);
    // The stencil's 40 x 20 rectangle, moved by the clipping node's position.
    EXPECT_EQ(renderer.clips()[0], engine::Rect(100, 300, 40, 20));
    EXPECT_EQ(clip->getClipWorldBounds(), engine::Rect(100, 300, 40, 20));

    clip->setInverted(true);
    step();
    // Still one clip after another step, so the recorder holds those of the latest frame and does
    // not add them up.
    ASSERT_EQ(renderer.clips().size(), 1u);
    // What lies outside the stencil is not a rectangle, so the bounds widen to the whole 480 x 800
    // surface.
    EXPECT_EQ(renderer.clips()[0], engine::Rect(0, 0, 480, 800));

    clip->setInverted(false);
    clip->setStencil(nullptr);
    step();
    ASSERT_EQ(renderer.clips().size(), 1u);
    // Without a stencil a clip is still handed over, with an empty rectangle that lets nothing
    // through.
    EXPECT_EQ(renderer.clips()[0], engine::Rect());
}

}  // namespace
