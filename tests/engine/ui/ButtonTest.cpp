/*
 * These tests place a Button in a scene, send it simulated touches and check which of its pictures
 * shows, how that picture is scaled and which touch events come out. The fixture writes three
 * pictures of 80 by 40 before a button is made, because the button takes its size from the normal
 * one. Touches use scene coordinates, so most tests rely on addButton and the rectangle it covers.
 */
#include <gtest/gtest.h>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using Picture = engine::ui::Button::Picture;
using uitest::UiTest;

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, since the picture files are written through it.
        UiTest::SetUp();
        picture("b_normal.png", 80, 40);
        picture("b_pressed.png", 80, 40);
        picture("b_disabled.png", 80, 40);
    }

    // Centred at (200, 200): covers 160..240 x 180..220.
    Button* addButton(const std::string& pressed = "b_pressed.png") {
        Button* button = Button::create("b_normal.png", pressed, "b_disabled.png");
        // The watched touch log puts this name before each event, as in "b:BEGAN".
        button->setName("b");
        button->setPosition(200, 200);
        scene()->addChild(button);
        return button;
    }
};

TEST_F(ButtonTest, TakesItsSizeFromTheNormalPictureAndTakesTouchesFromCreation) {
    Button* button = addButton();
    touches.watch(button);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    tap(Vec2(235, 215));
    // Five units past the right edge at 240, so this tap leaves nothing in the log.
    tap(Vec2(245, 200));
    EXPECT_EQ(touches.str(), "b:BEGAN b:ENDED");
}

TEST_F(ButtonTest, PressedPictureShowsWhileHeldOverTheButton) {
    Button* button = addButton();
    EXPECT_EQ(button->getShownPicture(), Picture::NORMAL);
    touchDown(0, Vec2(200, 200));
    EXPECT_EQ(button->getShownPicture(), Picture::PRESSED);
    EXPECT_TRUE(button->getRendererClicked()->isVisible());
    EXPECT_FALSE(button->getRendererNormal()->isVisible());
    // Dragging off the button restores the normal picture although the finger is still down;
    // coming back within the same touch presses it again.
    touchMove(0, Vec2(400, 400));
    EXPECT_EQ(button->getShownPicture(), Picture::NORMAL);
    touchMove(0, Vec2(200, 200));
    EXPECT_EQ(button->getShownPicture(), Picture::PRESSED);
    touchUp(0, Vec2(200, 200));
    EXPECT_EQ(button->getShownPicture(), Picture::NORMAL);
}

TEST_F(ButtonTest, PressedZoomOnlyWithThePressedActionOn) {
    Button* button = addButton("");  // no pressed picture: the normal one zooms
    touchDown(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getPressedZoom(), 1.0f);  // off by default
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
    // Ends the first press, so that the next touchDown starts a new one with the action switched
    // on.
    touchUp(0, Vec2(200, 200));

    button->setPressedActionEnabled(true);
    touchDown(0, Vec2(200, 200));
    // The zoom goes to the picture and not to the button node, as the last check confirms.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.1f);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleY(), 1.1f);
    touchMove(0, Vec2(400, 400));
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
    touchMove(0, Vec2(200, 200));
    touchUp(0, Vec2(200, 200));
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 1.0f);
    // The node itself is left alone for the game's own scale actions.
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
}

TEST_F(ButtonTest, DisabledOrDarkShowsTheDisabledPictureAndDisabledTakesNoTouch) {
    Button* button = addButton();
    touches.watch(button);
    button->setBright(false);
    EXPECT_EQ(button->getShownPicture(), Picture::DISABLED);
    tap(Vec2(200, 200));  // dark but enabled still reacts
    // Brightness is restored first, so the disabled picture seen next comes from setEnabled alone.
    button->setBright(true);
    button->setEnabled(false);
    EXPECT_EQ(button->getShownPicture(), Picture::DISABLED);
    tap(Vec2(200, 200));
    // One pair of events from two taps: the dark button reacted, the disabled one did not.
    EXPECT_EQ(touches.str(), "b:BEGAN b:ENDED");
}

TEST_F(ButtonTest, ExplicitSizeStretchesThePictures) {
    Button* button = addButton();
    button->setContentSize(Size(160, 20));
    // The scale is the new size over the picture's own: 160 / 80 = 2 across and 20 / 40 = 0.5
    // down. The position is half the new size, which keeps the picture centred.
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(button->getRendererNormal()->getScaleY(), 0.5f);
    EXPECT_EQ(button->getRendererNormal()->getPosition(), Vec2(80, 10));
}

TEST_F(ButtonTest, MissingPictureIsLoggedAndTheButtonStaysEmpty) {
    expectLog("cannot load no_such_button.png");
    Button* button = Button::create("no_such_button.png");
    // A missing picture does not make create fail; the button exists with nothing to show and a
    // size of zero.
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getShownPicture(), Picture::NONE);
    EXPECT_EQ(button->getContentSize(), Size(0, 0));
    EXPECT_TRUE(log.containsSubstring("Button: normal picture \"no_such_button.png\" is missing"));
}

TEST_F(ButtonTest, PicturesAreNotChildren) {
    Button* button = addButton();
    button->setTitleText("OK");
    // Neither the pictures nor the title appear among the children, so code that counts or clears
    // children cannot strip the button of its look.
    EXPECT_EQ(button->getChildrenCount(), 0u);
    EXPECT_EQ(button->getTitleText(), "OK");
    button->removeAllChildren();
    EXPECT_EQ(button->getShownPicture(), Picture::NORMAL);
}

TEST_F(ButtonTest, ACodeMadeButtonWithOnlyANormalPictureWorksAtOpacityZero) {
    Button* button = Button::create("b_normal.png");
    button->setName("b");
    // Opacity 0 hides the button but must not stop it from taking touches.
    button->setOpacity(0);
    button->setPosition(100, 100);
    scene()->addChild(button);
    touches.watch(button);
    button->addTouchEventListener([&](engine::Ref* sender, engine::ui::Widget::TouchEventType t) {
        if (t == engine::ui::Widget::TouchEventType::ENDED) {
            // Turns touch off from within the button's own ENDED event, so the button has to
            // finish that touch and return to its normal picture even though it no longer takes
            // touches.
            static_cast<Button*>(sender)->setTouchEnabled(false);
        }
    });
    tap(Vec2(100, 100));
    EXPECT_FALSE(button->isTouchEnabled());
    EXPECT_EQ(button->getShownPicture(), Picture::NORMAL);
}

}  // namespace
