/*
 * Checks how a ScrollView places its inner container by percentage, by dragging and by timed
 * scrolling. The container's y runs from -2200, the top end at 0 percent, to 0, the bottom end at
 * 100 percent. Touches are replayed step by step against the view, its children and a panel behind
 * it, and the logged events show who had the touch and when the view took it over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::ScrollView;
using uitest::UiTest;

// A full-screen vertical map, 480 x 800 onto 480 x 3000 (range A = 2200).
class ScrollViewTest : public UiTest {
protected:
    // `back` goes in before the view and therefore lies under it, catching touches that the view
    // does not take.
    void SetUp() override {
        UiTest::SetUp();
        back = panel("back", 0, 0, 480, 800);
        scene()->addChild(back);
        touches.watch(back);
        view = ScrollView::create();
        view->setName("view");
        view->setContentSize(Size(480, 800));
        view->setInnerContainerSize(Size(480, 3000));
        scene()->addChild(view);
        touches.watch(view);
    }

    float innerY() const { return view->getInnerContainerPosition().y; }

    // A touch-enabled 100 x 100 widget at (x, y) in the inner container.
    Layout* addItem(const std::string& name, float x, float y) {
        Layout* item = panel(name, x, y, 100, 100);
        view->addChild(item);
        touches.watch(item);
        return item;
    }

    Layout* back = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopEnd) {
    EXPECT_EQ(view->getInnerContainerSize(), Size(480, 3000));
    // 800 - 3000 = -2200 lines up the top edge of the content with the top edge of the view.
    EXPECT_FLOAT_EQ(innerY(), -2200);
    EXPECT_FLOAT_EQ(view->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, VerticalPercentZeroIsTheTopEndAndHundredTheBottomEnd) {
    struct Case {
        float percent;
        float expectedY;
    };
    // y is -2200 + 2200 * percent / 100, so 25 gives -1650. Values outside 0 to 100 are clamped,
    // and NaN counts as 0.
    const std::vector<Case> cases = {
        {0, -2200},
        {100, 0},
        {50, -1100},
        {25, -1650},
        {-5, -2200},
        {150, 0},
        {std::numeric_limits<float>::quiet_NaN(), -2200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        view->jumpToPercentVertical(c.percent);
        EXPECT_FLOAT_EQ(innerY(), c.expectedY);
    }
}

TEST_F(ScrollViewTest, HorizontalAndBothPercentages) {
    view->setDirection(ScrollView::Direction::BOTH);
    view->setInnerContainerSize(Size(1480, 3000));
    view->jumpToPercentHorizontal(100);
    // The horizontal range is 1480 - 480 = 1000. Here 0 percent is x 0 and higher values move the
    // container left, so 30 percent gives -300.
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, -1000);
    view->jumpToPercentHorizontal(0);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    view->jumpToPercentBothDirection(Vec2(30, 100));
    EXPECT_EQ(view->getInnerContainerPosition(), Vec2(-300, 0));
}

TEST_F(ScrollViewTest, InnerContainerIsNeverSmallerThanTheView) {
    view->setInnerContainerSize(Size(100, 100));
    EXPECT_EQ(view->getInnerContainerSize(), Size(480, 800));
    view->jumpToPercentVertical(100);
    // The range is now zero in both directions, and a jump must still give 0 and not the result of
    // a division by zero.
    EXPECT_FLOAT_EQ(innerY(), 0);
}

// The map's formula for a level button at inner y: 100 - y * 100 / A + H * 50 / A
// puts the button H / 2 above the lower edge of the view.
TEST_F(ScrollViewTest, PercentJumpPutsAButtonInTheMiddleOfTheScreen) {
    Layout* item = addItem("Button_20", 190, 1500);
    float a = view->getInnerContainerSize().height - view->getContentSize().height;
    float h = 800;
    // With y 1500 this is 100 - 68.18 + 18.18 = 50 percent. The container then stands at -1100,
    // which puts the button at 1500 - 1100 = 400 on screen, half of 800.
    float percent = 100 - item->getPositionY() * 100 / a + h * 50 / a;
    view->jumpToPercentVertical(percent);
    EXPECT_NEAR(item->convertToWorldSpace(Vec2::ZERO).y, 400, 1e-3);
}

TEST_F(ScrollViewTest, ChildLookupsGoThroughTheInnerContainer) {
    Layout* item = addItem("marker", 0, 0);
    item->setTag(905);
    EXPECT_EQ(item->getParent(), view->getInnerContainer());
    EXPECT_EQ(view->getChildByTag(905), item);
    EXPECT_EQ(view->getChildByName("marker"), item);
    // The inner container itself is not counted, only what was added to the view.
    EXPECT_EQ(view->getChildrenCount(), 1u);
    view->removeChildByTag(905);
    EXPECT_EQ(view->getChildByTag(905), nullptr);
}

// A touch that begins on a child belongs to the child until it has moved more than 10 points along
// the scroll direction. The first 10 points are not made up for: the container moves by 1 at the
// takeover, not by 11.
TEST_F(ScrollViewTest, DragPastTenPointsCancelsTheChildAndMovesTheContainer) {
    view->jumpToPercentVertical(50);  // inner y -1100
    addItem("item", 190, 1450);       // on screen at 350..450
    touchDown(0, Vec2(240, 400));
    touchMove(0, Vec2(240, 410));  // 10 points: not yet
    EXPECT_FLOAT_EQ(innerY(), -1100);
    touchMove(0, Vec2(240, 411));  // passes 10: taken over, moves by this step
    EXPECT_FLOAT_EQ(innerY(), -1099);
    touchMove(0, Vec2(240, 461));
    EXPECT_FLOAT_EQ(innerY(), -1049);
    touchUp(0, Vec2(240, 461));
    EXPECT_EQ(touches.str(), "item:BEGAN item:MOVED item:CANCELED");
    EXPECT_FALSE(view->isDragging());

    // The child takes the next touch as usual.
    touches.clear();
    // The container has moved up by 51 in all, so the item now covers 401 to 501 on screen and is
    // still under the finger.
    tap(Vec2(240, 460));
    EXPECT_EQ(touches.str(), "item:BEGAN item:ENDED");
}

TEST_F(ScrollViewTest, MovementAcrossTheScrollDirectionStaysWithTheChild) {
    view->jumpToPercentVertical(50);
    addItem("item", 190, 1450);
    touchDown(0, Vec2(240, 400));
    // 40 points sideways do not count in a vertical view, and the 5 upwards are under the limit.
    // The finger is still on the item at release, so it gets ENDED.
    touchMove(0, Vec2(280, 405));
    touchUp(0, Vec2(280, 405));
    EXPECT_EQ(touches.str(), "item:BEGAN item:MOVED item:ENDED");
    EXPECT_FLOAT_EQ(innerY(), -1100);
}

// With no child under the finger there is no 10-point limit, and the first 5 points already
// scroll. The sideways shift in the last move leaves x at 0.
TEST_F(ScrollViewTest, DragOnTheViewItselfMovesAtOnceAndStopsAtTheEnds) {
    view->jumpToPercentVertical(100);  // bottom end: inner y 0
    touchDown(0, Vec2(240, 400));
    touchMove(0, Vec2(240, 395));
    EXPECT_FLOAT_EQ(innerY(), -5);
    touchMove(0, Vec2(240, 600));  // pulling down past the bottom end
    EXPECT_FLOAT_EQ(innerY(), 0);
    touchMove(0, Vec2(250, -3000));  // far up: the top end
    EXPECT_FLOAT_EQ(innerY(), -2200);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().x, 0);
    touchUp(0, Vec2(250, -3000));
    EXPECT_EQ(touches.str(), "view:BEGAN view:MOVED view:MOVED view:MOVED view:CANCELED");
}

TEST_F(ScrollViewTest, ChildrenOutsideTheViewRectTakeNoTouches) {
    view->setPosition(0, 200);
    view->setContentSize(Size(480, 400));  // screen 200..600
    view->jumpToPercentVertical(100);      // inner y 0
    addItem("item", 0, -150);              // screen 50..150, under the view
    // The view starts at y 200, so the item at -150 appears at 50 on screen, outside the view, and
    // the tap reaches the panel behind.
    tap(Vec2(50, 100));
    view->setClippingEnabled(false);  // drawing only: touches stay inside the view
    tap(Vec2(50, 100));
    EXPECT_EQ(touches.str(), "back:BEGAN back:ENDED back:BEGAN back:ENDED");
}

TEST_F(ScrollViewTest, AnimatedScrollIsFrameExact) {
    view->scrollToPercentVertical(100, 0.5f, false);  // 30 frames from -2200 to 0
    EXPECT_TRUE(view->isAutoScrolling());
    EXPECT_FLOAT_EQ(innerY(), -2200);
    step(15);
    EXPECT_NEAR(innerY(), -1100, 1e-2);
    step(14);
    // After 29 of the 30 frames the scroll must still be running. The last frame has to land on 0
    // itself, without a rounding remainder.
    EXPECT_LT(innerY(), 0);
    EXPECT_TRUE(view->isAutoScrolling());
    step(1);
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FALSE(view->isAutoScrolling());
}

TEST_F(ScrollViewTest, AttenuatedScrollEasesOut) {
    view->scrollToPercentVertical(100, 0.5f, true);
    step(15);
    // Half of the time covers three quarters of the way, 1 - 0.5 * 0.5 = 0.75, so the scroll is
    // fast at first and slows towards its end.
    EXPECT_NEAR(innerY(), -2200 + 2200 * 0.75f, 1e-2);
    step(15);
    EXPECT_FLOAT_EQ(innerY(), 0);
}

TEST_F(ScrollViewTest, TouchStopsAnAnimatedScroll) {
    view->scrollToPercentVertical(100, 1.0f, false);
    step(10);
    // After 10 of 60 frames the scroll is still far from its end. The position is read instead of
    // calculated, since the test only asks that it stays put while the finger is down.
    float reached = innerY();
    touchDown(0, Vec2(240, 400));
    step(10);
    EXPECT_FLOAT_EQ(innerY(), reached);
    touchUp(0, Vec2(240, 400));
}

TEST_F(ScrollViewTest, ZeroDurationJumps) {
    view->scrollToPercentVertical(100, 0, false);
    // No frame is run before this check, so the jump must happen within the call itself.
    EXPECT_FLOAT_EQ(innerY(), 0);
    EXPECT_FALSE(view->isAutoScrolling());
}

}  // namespace
