/*
 * Injects touches at fixed points and compares the resulting "name:EVENT" words with an exact
 * string, which shows who claimed each touch and in what order. A full-screen panel lies beneath
 * the others as a catcher, so a touch that a widget refuses shows up as events of "back" instead
 * of leaving no trace. Panels are placed by their corner, so hits can be worked out from position
 * plus size. Touches go out at once, without a frame in between, unless a test calls step().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/ClippingNode.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Layout.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::Widget;
using uitest::UiTest;

class WidgetTouchTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Full-screen panel underneath: it gets whatever the widgets above let through.
        back = panel("back", 0, 0, 480, 800);
        // Added first, so panels added later at the same z order lie above it.
        scene()->addChild(back);
        touches.watch(back);
    }

    Layout* back = nullptr;
};

TEST_F(WidgetTouchTest, TopmostWidgetClaimsAndSwallows) {
    Layout* lower = panel("lower", 100, 100, 100, 100);
    Layout* upper = panel("upper", 150, 150, 100, 100);
    scene()->addChild(lower);
    scene()->addChild(upper);
    touches.watch(lower);
    touches.watch(upper);

    // The lower panel covers 100..200 and the upper 150..250 on both axes, so 175 is in both and
    // 120 only in the lower.
    tap(Vec2(175, 175));  // both cover it; the later one is drawn on top
    tap(Vec2(120, 120));  // the lower one only
    tap(Vec2(400, 700));  // neither

    EXPECT_EQ(touches.str(),
              "upper:BEGAN upper:ENDED lower:BEGAN lower:ENDED back:BEGAN back:ENDED");
}

TEST_F(WidgetTouchTest, LocalZOrderDecidesWhoIsOnTop) {
    Layout* raised = panel("raised", 100, 100, 100, 100);
    Layout* plain = panel("plain", 100, 100, 100, 100);
    // The raised panel is added first, so insertion order alone would put the other one on top; z
    // order 5 against 0 has to win.
    scene()->addChild(raised, 5);
    scene()->addChild(plain, 0);
    touches.watch(raised);
    touches.watch(plain);

    tap(Vec2(150, 150));

    EXPECT_EQ(touches.str(), "raised:BEGAN raised:ENDED");
}

// One finger's path: down at (150, 150), through the moves, up at the release point.
struct PathCase {
    const char* title;
    std::vector<Vec2> moves;
    Vec2 release;
    const char* expected;
};

TEST_F(WidgetTouchTest, ReleaseInsideEndsReleaseOutsideCancelsAndMovesFollowTheFinger) {
    // The widget covers 100..200. It keeps getting MOVED after the finger has left it, and the
    // release point alone decides between ENDED and CANCELED. The edge belongs to the widget: 200
    // ends, 201 cancels.
    const std::vector<PathCase> cases = {
        {"tap", {}, Vec2(150, 150), "w:BEGAN w:ENDED"},
        {"slide inside", {Vec2(160, 160)}, Vec2(170, 170), "w:BEGAN w:MOVED w:ENDED"},
        {"out and away",
         {Vec2(300, 300), Vec2(450, 20)},
         Vec2(450, 20),
         "w:BEGAN w:MOVED w:MOVED w:CANCELED"},
        {"out and back",
         {Vec2(300, 300), Vec2(150, 150)},
         Vec2(150, 150),
         "w:BEGAN w:MOVED w:MOVED w:ENDED"},
        {"released just outside", {}, Vec2(201, 150), "w:BEGAN w:CANCELED"},
        {"released on the edge", {}, Vec2(200, 200), "w:BEGAN w:ENDED"},
    };
    Layout* widget = panel("w", 100, 100, 100, 100);
    scene()->addChild(widget);
    touches.watch(widget);
    // All rows share one widget, so a highlight or touch left over from one path would spoil the
    // next.
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.title);
        touches.clear();
        touchDown(0, Vec2(150, 150));
        for (const Vec2& move : c.moves) touchMove(0, move);
        touchUp(0, c.release);
        EXPECT_EQ(touches.str(), c.expected);
        EXPECT_FALSE(widget->isHighlighted());
    }
}

TEST_F(WidgetTouchTest, HighlightFollowsWhetherTheFingerIsOverTheWidget) {
    Layout* widget = panel("w", 100, 100, 100, 100);
    scene()->addChild(widget);
    touchDown(0, Vec2(150, 150));
    EXPECT_TRUE(widget->isHighlighted());
    touchMove(0, Vec2(300, 150));
    EXPECT_TRUE(widget->isTouchInProgress());
    EXPECT_FALSE(widget->isHighlighted());
    // The move position is updated even while the finger is outside the widget.
    EXPECT_EQ(widget->getTouchMovePosition(), Vec2(300, 150));
    touchMove(0, Vec2(120, 130));
    EXPECT_TRUE(widget->isHighlighted());
    touchUp(0, Vec2(120, 130));
    // The began position stays at the first contact, whatever moves came after.
    EXPECT_EQ(widget->getTouchBeganPosition(), Vec2(150, 150));
    EXPECT_EQ(widget->getTouchEndPosition(), Vec2(120, 130));
}

TEST_F(WidgetTouchTest, SystemCancelGivesCanceled) {
    Layout* widget = panel("w", 100, 100, 100, 100);
    scene()->addChild(widget);
    touches.watch(widget);
    touchDown(0, Vec2(150, 150));
    touchCancel(0, Vec2(150, 150));
    EXPECT_EQ(touches.str(), "w:BEGAN w:CANCELED");
}

// Each case changes one thing about a holder and widget that would otherwise take the touch.
struct RefusalCase {
    const char* title;
    std::function<void(Layout* holder, Layout* widget)> arrange;
};

// In every case the touch is not claimed and so reaches the panel below.
TEST_F(WidgetTouchTest, TouchIsNotClaimedWhenHiddenDisabledOrClippedOut) {
    const std::vector<RefusalCase> cases = {
        {"invisible itself", [](Layout*, Layout* w) { w->setVisible(false); }},
        {"invisible ancestor", [](Layout* holder, Layout*) { holder->setVisible(false); }},
        {"touch disabled", [](Layout*, Layout* w) { w->setTouchEnabled(false); }},
        {"disabled", [](Layout*, Layout* w) { w->setEnabled(false); }},
        {"outside a clipping ancestor",
         [](Layout* holder, Layout*) {
             holder->setClippingEnabled(true);
             holder->setContentSize(Size(40, 40));  // ends left of the touch at x 150
         }},
        {"flattened to a line", [](Layout*, Layout* w) { w->setScaleY(0); }},
    };
    // A fresh pair is built for each row and removed at its end, so no row inherits the change
    // made by another or has its touch claimed by an old widget.
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.title);
        Layout* holder = panel("holder", 100, 100, 100, 100);
        // An enabled holder could claim the touch itself, and as it is not watched, the log would
        // then miss the events expected from "back".
        holder->setTouchEnabled(false);
        Layout* widget = panel("w", 0, 0, 100, 100);
        holder->addChild(widget);
        scene()->addChild(holder);
        touches.watch(widget);
        c.arrange(holder, widget);
        touches.clear();

        tap(Vec2(150, 150));

        EXPECT_EQ(touches.str(), "back:BEGAN back:ENDED");
        holder->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, InsideAClippingAncestorIsClaimed) {
    Layout* holder = panel("holder", 100, 100, 100, 100);
    holder->setTouchEnabled(false);
    holder->setClippingEnabled(true);
    // In scene terms the widget covers 50..350 but the holder's clip leaves only 100..200, so 150
    // hits and 70 falls through.
    Layout* widget = panel("w", -50, -50, 300, 300);  // larger than the clip
    holder->addChild(widget);
    scene()->addChild(holder);
    touches.watch(widget);

    tap(Vec2(150, 150));  // inside both
    tap(Vec2(70, 70));    // on the widget but clipped away

    EXPECT_EQ(touches.str(), "w:BEGAN w:ENDED back:BEGAN back:ENDED");
}

TEST_F(WidgetTouchTest, ClippingNodeStencilLimitsHits) {
    engine::DrawNode* stencil = engine::DrawNode::create();
    stencil->drawSolidRect(Vec2(0, 0), Vec2(200, 200), engine::Color4F(1, 1, 1, 1));
    engine::ClippingNode* clipper = engine::ClippingNode::create(stencil);
    // The widget covers 100..300 and the stencil 0..200: 150 is in both, 250 in the widget alone.
    Layout* widget = panel("w", 100, 100, 200, 200);  // half of it outside the stencil
    clipper->addChild(widget);
    scene()->addChild(clipper);
    touches.watch(widget);

    tap(Vec2(150, 150));
    tap(Vec2(250, 250));

    EXPECT_EQ(touches.str(), "w:BEGAN w:ENDED back:BEGAN back:ENDED");
}

TEST_F(WidgetTouchTest, OpacityNeverAffectsHits) {
    Layout* widget = panel("w", 100, 100, 100, 100);
    // Unlike setVisible(false), zero opacity leaves the widget able to claim touches.
    widget->setOpacity(0);
    scene()->addChild(widget);
    touches.watch(widget);
    tap(Vec2(150, 150));
    EXPECT_EQ(touches.str(), "w:BEGAN w:ENDED");
}

TEST_F(WidgetTouchTest, HitTestFollowsTheWholeTransformChain) {
    Layout* holder = panel("holder", 100, 100, 10, 10);
    holder->setTouchEnabled(false);
    holder->setScale(4);  // the 10 x 10 child covers 100..140 on screen
    Layout* widget = panel("w", 0, 0, 10, 10);
    holder->addChild(widget);
    scene()->addChild(holder);
    touches.watch(widget);

    // Divided by the holder's scale, 135 is 35 / 4 = 8.75 in the widget's own units, inside its
    // 10, while 145 is 11.25 and misses.
    tap(Vec2(135, 135));
    tap(Vec2(145, 145));

    EXPECT_EQ(touches.str(), "w:BEGAN w:ENDED back:BEGAN back:ENDED");
}

TEST_F(WidgetTouchTest, WidgetMayRemoveItselfFromItsOwnCallback) {
    Layout* holder = panel("holder", 100, 100, 100, 100);
    Layout* widget = panel("w", 0, 0, 100, 100);
    holder->addChild(widget);
    scene()->addChild(holder);
    int calls = 0;
    widget->addTouchEventListener([&](engine::Ref* sender, Widget::TouchEventType type) {
        ++calls;
        if (type == Widget::TouchEventType::BEGAN) {
            // The whole holder leaves the scene while BEGAN is still being delivered to its child,
            // so the dispatcher must cope with the widget going away under it.
            static_cast<Widget*>(sender)->getParent()->removeFromParent();
        }
    });
    tap(Vec2(150, 150));
    // A frame runs so that anything put off until the end of the callback happens before the
    // checks.
    step();
    EXPECT_EQ(calls, 1);  // no ENDED after the removal
    EXPECT_EQ(scene()->getChildByName("holder"), nullptr);
}

TEST_F(WidgetTouchTest, TurningTouchOffDuringATouchDropsTheRest) {
    Layout* widget = panel("w", 100, 100, 100, 100);
    scene()->addChild(widget);
    touches.watch(widget);
    touchDown(0, Vec2(150, 150));
    widget->setTouchEnabled(false);
    touchUp(0, Vec2(150, 150));
    tap(Vec2(150, 150));
    // The held touch ends without ENDED or CANCELED, and its release does not pass to "back",
    // which never had its beginning. Only the new tap goes there.
    EXPECT_EQ(touches.str(), "w:BEGAN back:BEGAN back:ENDED");
}

TEST_F(WidgetTouchTest, WidgetAddedAgainAfterCleanupTakesTouchesAgain) {
    // This reference keeps the widget alive between its removal and its second addChild, when no
    // parent holds it.
    engine::RefPtr<Layout> widget(panel("w", 100, 100, 100, 100));
    scene()->addChild(widget.get());
    touches.watch(widget.get());
    widget->removeFromParent();
    scene()->addChild(widget.get());
    tap(Vec2(150, 150));
    EXPECT_EQ(touches.str(), "w:BEGAN w:ENDED");
}

TEST_F(WidgetTouchTest, ASecondFingerOnAHeldWidgetPassesBelow) {
    Layout* widget = panel("w", 100, 100, 100, 100);
    scene()->addChild(widget);
    touches.watch(widget);
    // Finger 1 lands inside the widget too, but finger 0 already holds it, so the second touch
    // goes to "back" from start to end and the first one finishes undisturbed.
    touchDown(0, Vec2(150, 150));
    touchDown(1, Vec2(160, 160));
    touchUp(1, Vec2(160, 160));
    touchUp(0, Vec2(150, 150));
    EXPECT_EQ(touches.str(), "w:BEGAN back:BEGAN back:ENDED w:ENDED");
}

TEST_F(WidgetTouchTest, ClickFollowsEnded) {
    Layout* widget = panel("w", 100, 100, 100, 100);
    scene()->addChild(widget);
    int clicks = 0;
    widget->addClickEventListener([&](engine::Ref*) { ++clicks; });
    tap(Vec2(150, 150));
    // This touch is released outside, which cancels it, so only the tap counts as a click.
    touchDown(0, Vec2(150, 150));
    touchUp(0, Vec2(400, 400));
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTouchTest, WidgetsCascadeOpacityToChildren) {
    Layout* parent = panel("parent", 0, 0, 10, 10);
    Layout* child = panel("child", 0, 0, 10, 10);
    engine::Node* grandchild = engine::Node::create();
    child->addChild(grandchild);
    parent->addChild(child);
    scene()->addChild(parent);
    // Opacity is set after the tree is built, so the change has to travel down. The child's own
    // 255 leaves the parent's 128 as it is, and the plain node below shows 128 too.
    parent->setOpacity(128);
    child->setOpacity(255);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(grandchild->getDisplayedOpacity(), 128);
}

}  // namespace
