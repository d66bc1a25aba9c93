/*
 * Checks the waiting overlay both as it is built and as a barrier to touches. The first test
 * creates it alone on a tall screen and inspects its colour, size, log line and children. The
 * second puts it in a running scene above a button and a touch listener, taps through it, then
 * removes it and taps again. Counters captured by the two callbacks show whether a touch got past
 * the overlay.
 */
#include <gtest/gtest.h>

#include "engine/armature/Armature.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "shell/WaitingLayer.h"
#include "tests/support/EngineFixture.h"

namespace {

class WaitingLayerTest : public testsupport::EngineFixture {};

TEST_F(WaitingLayerTest, BuildsTheDarkLayerTheMascotAndTheText) {
    setTallScreen();
    WaitingLayer* overlay = WaitingLayer::create();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(log.contains("添加：WaitingLayer"));
    EXPECT_EQ(overlay->getColor4B(), engine::Color4B(0, 0, 0, 150));
    EXPECT_EQ(overlay->getContentSize().width, 480);
    EXPECT_EQ(overlay->getContentSize().height, 1040);

    engine::Armature* mascot = nullptr;
    engine::Label* text = nullptr;
    // The children carry no tag, so they are told apart by type.
    for (engine::Node* child : overlay->getChildren()) {
        EXPECT_EQ(child->getLocalZOrder(), 0);
        EXPECT_EQ(child->getTag(), engine::Node::INVALID_TAG);
        if (auto* a = dynamic_cast<engine::Armature*>(child)) mascot = a;
        if (auto* l = dynamic_cast<engine::Label*>(child)) text = l;
    }
    ASSERT_NE(mascot, nullptr);
    EXPECT_EQ(mascot->getName(), "pangding");
    EXPECT_EQ(mascot->getAnimation()->getCurrentMovementID(), "load");
    EXPECT_EQ(mascot->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Half of 480 x 1040, so the mascot follows the tall screen; the text sits 200 below it.
    EXPECT_EQ(mascot->getPosition(), engine::Vec2(240, 520));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "网络请求中......");
    EXPECT_EQ(text->getPosition(), engine::Vec2(240, 320));
}

TEST_F(WaitingLayerTest, NothingUnderItTakesATouch) {
    engine::Scene* scene = engine::Scene::create();
    auto* below = engine::ui::Button::create();
    below->setContentSize(engine::Size(480, 800));
    below->setPosition(engine::Vec2(240, 400));
    int buttonTouches = 0;
    below->addTouchEventListener(
        [&](engine::Ref*, engine::ui::Widget::TouchEventType) { ++buttonTouches; });
    scene->addChild(below, 1);
    int layerTouches = 0;
    engine::Layer* layer = engine::Layer::create();
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*, engine::Event*) {
        // Counting comes before the claim, so a touch that merely reaches this listener is
        // noticed.
        ++layerTouches;
        return true;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, layer);
    scene->addChild(layer, 2);
    WaitingLayer* overlay = WaitingLayer::create();
    ASSERT_NE(overlay, nullptr);
    // Order 20 puts the overlay above the button at 1 and the layer at 2, which is what the test
    // depends on.
    scene->addChild(overlay, 20, 20);
    runScene(scene);
    step(1);

    // Two opposite corners and the centre of a 480 x 800 area, so a barrier covering only part of
    // it would show.
    for (engine::Vec2 point :
         {engine::Vec2(1, 1), engine::Vec2(240, 400), engine::Vec2(479, 799)}) {
        tap(point);
    }
    EXPECT_EQ(buttonTouches, 0);
    EXPECT_EQ(layerTouches, 0);

    // Removed with cleanup, it lets touches through again.
    overlay->removeFromParent();
    tap(engine::Vec2(240, 400));
    // The sum leaves open which of the two takes the tap; it only proves that the zeros above came
    // from the overlay and not from targets that were never reachable.
    EXPECT_GT(buttonTouches + layerTouches, 0);
}

}  // namespace
