/*
 * Drives a PageView with simulated touches and single frames, then checks the current page, the
 * inner container's x and the TURNING reports. Page i is in view when that x is -400 * i. The
 * index changes as soon as a page is requested, while the report follows when the slide ends and
 * only if the page differs from the one last reported.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/PageView.h"
#include "tests/engine/ui/UiTestFixture.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::Layout;
using engine::ui::PageView;
using uitest::UiTest;

// Three pages of 400 x 300; the view's corner at (40, 250): screen 40..440 x 250..550.
class PageViewTest : public UiTest {
protected:
    // `back` is added first and lies under the view, so it shows which touches the view lets
    // through. The pages get no size of their own here and must take it from the view.
    void SetUp() override {
        UiTest::SetUp();
        back = panel("back", 0, 0, 480, 800);
        scene()->addChild(back);
        touches.watch(back);
        view = PageView::create();
        view->setContentSize(Size(400, 300));
        view->setPosition(40, 250);
        for (int i = 0; i < 3; ++i) view->addPage(Layout::create());
        scene()->addChild(view);
        view->addEventListener([this](engine::Ref* sender, PageView::EventType type) {
            EXPECT_EQ(sender, view);
            EXPECT_EQ(type, PageView::EventType::TURNING);
            reports.push_back(view->getCurrentPageIndex());
        });
    }

    float innerX() const { return view->getInnerContainerPosition().x; }

    // The finger moves in two equal steps, so half the distance is already covered by the first
    // move. The default y of 400 lies within the view's 250 to 550.
    void swipe(float fromX, float toX, float y = 400) {
        touchDown(0, Vec2(fromX, y));
        touchMove(0, Vec2((fromX + toX) / 2, y));
        touchMove(0, Vec2(toX, y));
        touchUp(0, Vec2(toX, y));
    }

    Layout* back = nullptr;
    PageView* view = nullptr;
    std::vector<int> reports;
};

TEST_F(PageViewTest, PagesSitSideBySideAtTheViewsSize) {
    ASSERT_EQ(view->getPageCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(view->getPage(i)->getContentSize(), Size(400, 300));
        EXPECT_EQ(view->getPage(i)->getPosition(), Vec2(400.0f * i, 0));
    }
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(view->isClippingEnabled());
}

TEST_F(PageViewTest, ScrollToPageReportsTurningWhenTheSlideEnds) {
    view->scrollToPage(2);
    EXPECT_EQ(view->getCurrentPageIndex(), 2);
    step(17);  // PAGE_TURN_SECONDS = 0.3: 18 frames
    EXPECT_TRUE(reports.empty());
    step(1);
    EXPECT_EQ(reports, std::vector<int>{2});
    EXPECT_FLOAT_EQ(innerX(), -800);
    step(30);
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(PageViewTest, SecondRequestForTheSamePageBeforeTheEndGivesOneReport) {
    view->scrollToPage(1);
    step(5);
    view->scrollToPage(1);
    // 5 + 18 frames are enough whether the second request restarts the slide or lets it run on, so
    // a second report would show up here.
    step(18);
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(PageViewTest, ScrollingBackToTheReportedPageReportsNothing) {
    view->scrollToPage(1);
    step(5);
    view->scrollToPage(0);
    // Page 1 was never reported because its slide did not finish, and page 0 is where the view
    // already stood.
    step(18);
    EXPECT_TRUE(reports.empty());
    EXPECT_FLOAT_EQ(innerX(), 0);
}

TEST_F(PageViewTest, OutOfRangePageIsLoggedAndIgnored) {
    view->scrollToPage(3);
    view->scrollToPage(-1);
    // 20 frames are more than a whole slide, so a turn started by mistake would have ended and
    // been reported.
    step(20);
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(log.contains("PageView: no page 3 (3 pages)"));
}

TEST_F(PageViewTest, SwipePastTheThresholdTurnsOnePage) {
    struct Case {
        const char* title;
        int startPage;
        float fromX, toX;
        int expectedPage;
        bool reported;
    };
    // The threshold is a quarter of the width: 100 points.
    const std::vector<Case> cases = {
        {"left past the threshold", 0, 300, 150, 1, true},
        {"left short of it", 0, 300, 210, 0, false},
        {"right past it", 1, 100, 300, 0, true},
        {"right on the first page", 0, 100, 400, 0, false},
        {"left on the last page", 2, 400, 60, 2, false},
        {"long swipe still one page", 0, 430, 45, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        view->setCurrentPageIndex(c.startPage);
        // Cleared after the start page is set, so that only reports from the swipe are counted.
        reports.clear();
        swipe(c.fromX, c.toX);
        step(18);
        EXPECT_EQ(view->getCurrentPageIndex(), c.expectedPage);
        EXPECT_FLOAT_EQ(innerX(), -400.0f * c.expectedPage);
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
    }
}

TEST_F(PageViewTest, SwipeStartingOnAButtonCancelsItAndTurns) {
    Layout* item = panel("item", 100, 100, 100, 100);  // screen 140..240 x 350..450
    view->getPage(0)->addChild(item);
    touches.watch(item);
    // The first step is already 70 points, so the view takes the touch over at once and the item
    // sees no MOVED before its CANCELED.
    swipe(200, 60);
    step(18);
    EXPECT_EQ(touches.str(), "item:BEGAN item:CANCELED");
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(PageViewTest, TapOnAButtonDuringASlideLetsTheSlideFinish) {
    Layout* item = panel("item", 0, 0, 400, 300);
    view->getPage(1)->addChild(item);
    touches.watch(item);
    view->scrollToPage(1);
    step(12);  // page 1 now covers most of the view
    tap(Vec2(400, 400));
    // These 6 frames are what is left of the 18, so the tap neither stopped nor restarted the
    // slide.
    step(6);
    EXPECT_EQ(touches.str(), "item:BEGAN item:ENDED");
    EXPECT_EQ(reports, std::vector<int>{1});
    EXPECT_FLOAT_EQ(innerX(), -400);
}

TEST_F(PageViewTest, DragThatInterruptsASlideStartsFromTheNearestPage) {
    view->scrollToPage(2);
    step(12);  // two thirds of the way: nearest is page 1 (x -533)
    touchDown(0, Vec2(240, 400));
    touchMove(0, Vec2(250, 400));
    touchUp(0, Vec2(250, 400));  // 10 points: slides back to page 1
    // At x -533, page 1 (-400) is 133 away and page 2 (-800) is 267 away. The drag is below the
    // threshold of 100, so page 1 stays the target and the request for page 2 is never reported.
    step(18);
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(innerX(), -400);
    EXPECT_EQ(reports, std::vector<int>{1});
}

TEST_F(PageViewTest, WidgetsOnPagesOutOfViewTakeNoTouches) {
    Layout* item = panel("item", 0, 0, 400, 300);
    view->getPage(1)->addChild(item);  // screen 440..840: all but its edge clipped away
    touches.watch(item);
    // x 460 is beyond the view's right edge at 440, so the touch goes to the panel underneath
    // although the item lies there.
    tap(Vec2(460, 400));
    EXPECT_EQ(touches.str(), "back:BEGAN back:ENDED");
}

TEST_F(PageViewTest, RemovingPagesKeepsTheIndexInRange) {
    view->setCurrentPageIndex(2);
    view->removePageAtIndex(2);
    EXPECT_EQ(view->getPageCount(), 2u);
    // The current page itself was removed, so the index steps back to the new last page and the
    // container moves with it.
    EXPECT_EQ(view->getCurrentPageIndex(), 1);
    EXPECT_FLOAT_EQ(innerX(), -400);
    view->removeAllPages();
    // With no pages left the index is 0 although no page 0 exists, so callers must check the page
    // count first.
    EXPECT_EQ(view->getCurrentPageIndex(), 0);
    view->scrollToPage(0);
    EXPECT_TRUE(log.contains("PageView: no page 0 (0 pages)"));
}

}  // namespace
