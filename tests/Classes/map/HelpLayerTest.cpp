/*
 * Checks the help window that the title's help button opens: its two tabs, its page view, its
 * closing and its effect on the title. Tests land a title, tap its help button and press the
 * window's buttons by tag, then step frames so that page turns and animations can end. The page
 * index and the number label change when a turn ends, not when a button is pressed. The title's
 * start button stops pulsing while the window exists and starts again when it goes, so several
 * tests watch its running actions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/PageView.h"
#include "engine/ui/TextAtlas.h"
#include "map/HelpLayer.h"
#include "tests/Classes/map/ScreenFixture.h"

namespace {

using engine::ui::Widget;

// The page view slides 0.3 s to a page and reports the turn when it ends.
constexpr int TURN_FRAMES = 18;

// The helpers look up the title and the window anew on each call and keep no pointers, so they
// notice when either has gone.
class HelpLayerTest : public testsupport::ScreenFixture {
protected:
    // Taps the landed title's help button; the window it opened, or null.
    HelpLayer* openHelp() {
        Widget* button =
            buttonWithTag(CoverLayer::shareCover(), COVER_LAYER_UI_TAG, COVER_BUTTON_HELP_TAG);
        EXPECT_NE(button, nullptr);
        // The expectation above only records a failure. Returning null lets the caller's own
        // assertion end the test before the tap.
        if (!button) return nullptr;
        tapOn(button);
        return help();
    }

    // Null both when there is no title and when the title has no help window, which is how the
    // tests see that it has closed.
    static HelpLayer* help() {
        CoverLayer* title = CoverLayer::shareCover();
        return title ? dynamic_cast<HelpLayer*>(title->getChildByTag(COVER_LAYER_HELP_TAG))
                     : nullptr;
    }

    static Widget* helpWidget(const char* name) { return widgetIn(help(), POPUP_UI_TAG, name); }

    // Taps the help's button with `tag`.
    void press(int tag) {
        Widget* button = buttonWithTag(help(), POPUP_UI_TAG, tag);
        // A fatal failure here leaves only this helper; the calling test runs on.
        ASSERT_NE(button, nullptr) << tag;
        tapOn(button);
    }

    static std::string pageNumber() {
        auto* label = dynamic_cast<engine::ui::TextAtlas*>(helpWidget("AtlasLabel_1"));
        // The substitute text matches no page number, so a label that cannot be found fails the
        // comparison with a readable message.
        return label ? label->getString() : "(none)";
    }

    static engine::ui::PageView* pages() {
        return dynamic_cast<engine::ui::PageView*>(helpWidget("PageView_0"));
    }

    static engine::Node* startButton() {
        return CoverLayer::shareCover()->getChildByTag(COVER_LAYER_START_BUTTON_TAG);
    }
};

// Runs its tests once for each screen height given at the instantiation below.
class HelpLayerHeightTest : public HelpLayerTest, public ::testing::WithParamInterface<int> {};

TEST_P(HelpLayerHeightTest, OpensOnTheSecondTabAtPageOneOverTheWholeTitle) {
    // Has to come before the title is built; for 800 the fixture's screen is left as it is.
    if (GetParam() == 1040) setTallScreen();
    CoverLayer* title = landedTitle();
    // The pulse must be running beforehand, or the zero expected after opening would prove
    // nothing.
    ASSERT_NE(startButton()->getNumberOfRunningActions(), 0u);
    HelpLayer* window = openHelp();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->getLocalZOrder(), COVER_LAYER_HELP_TAG);
    // The start button rests while the help is open.
    EXPECT_EQ(startButton()->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(startButton()->getScale(), 1);

    Widget* ui = PopupShape::widgetAt(window, POPUP_UI_TAG);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->getLocalZOrder(), 2);
    // Where its own rectangle lies: tall enough to cover every screen.
    EXPECT_EQ(ui->getPosition(), engine::Vec2(240, 550));
    engine::Node* dimmer = window->getChildByTag(POPUP_MASK_TAG);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), 1);
    // The dimmer starts at 50 and has reached 150 by the 24th frame, checked further down.
    EXPECT_EQ(dimmer->getOpacity(), 50);
    EXPECT_EQ(window->getPageIndex(), 0);
    EXPECT_EQ(pageNumber(), "1");

    struct Place {
        const char* name;
        int z;
        bool visible;
    };
    // The chosen tab's button lies on top at 4, while the other tab's button sinks to 0, beneath
    // the picture at 1. Choosing the first tab swaps the two.
    const Place secondTab[] = {{"Button_0", 0, true}, {"Button_2", 4, true},
                               {"Button_1", 3, true}, {"Image_0", 1, true},
                               {"Panel_20", 2, true}, {"PageView_0", 2, true}};
    for (const Place& place : secondTab) {
        Widget* widget = helpWidget(place.name);
        ASSERT_NE(widget, nullptr) << place.name;
        EXPECT_EQ(widget->getLocalZOrder(), place.z) << place.name;
        EXPECT_EQ(widget->isVisible(), place.visible) << place.name;
    }
    EXPECT_FALSE(helpWidget("Panel_19")->isVisible());
    EXPECT_TRUE(pages()->isClippingChildren());

    step(24);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    step(POP_IN_FRAMES);
    // The window is modal over the whole screen: the sound switch at the top
    // does not hear a tap.
    tapOn(buttonWithTag(title, COVER_LAYER_UI_TAG, COVER_BUTTON_SOUND_TAG));
    EXPECT_TRUE(Music::sharedMusic()->musicOn);
}

INSTANTIATE_TEST_SUITE_P(Heights, HelpLayerHeightTest, ::testing::Values(800, 1040));

TEST_F(HelpLayerTest, PageButtonsWrapAndTheNumberFollowsTheEndOfEachTurn) {
    landedTitle();
    HelpLayer* window = openHelp();
    ASSERT_NE(window, nullptr);
    int last = static_cast<int>(pages()->getPageCount()) - 1;
    // The layout has 18 pages, so the last index is 17 and its label reads 18, one more than the
    // index.
    ASSERT_EQ(last, 17);
    // The buttons take presses during the pop-in.
    press(HelpLayer::BUTTON_PREVIOUS_TAG);
    // One frame before the turn ends the label still shows the old page; the 18th frame updates
    // it.
    step(TURN_FRAMES - 1);
    EXPECT_EQ(pageNumber(), "1");
    step(1);
    EXPECT_EQ(window->getPageIndex(), last);
    EXPECT_EQ(pageNumber(), "18");

    press(HelpLayer::BUTTON_NEXT_TAG);
    step(TURN_FRAMES);
    EXPECT_EQ(window->getPageIndex(), 0);
    EXPECT_EQ(pageNumber(), "1");

    // Two presses before the turn ends aim at the same page.
    press(HelpLayer::BUTTON_NEXT_TAG);
    step(5);
    press(HelpLayer::BUTTON_NEXT_TAG);
    // 36 frames leave room for a second turn after the first, so a queued press would have reached
    // index 2 by now.
    step(TURN_FRAMES * 2);
    EXPECT_EQ(window->getPageIndex(), 1);
    EXPECT_EQ(pageNumber(), "2");
    // Each release clicked.
    EXPECT_EQ(clicks(), 5u);
}

TEST_F(HelpLayerTest, ASwipeTurnsThePageLikeTheButtons) {
    landedTitle();
    HelpLayer* window = openHelp();
    ASSERT_NE(window, nullptr);
    engine::Vec2 middle = centreOf(pages());
    touchDown(1, middle);
    for (int i = 1; i <= 8; ++i) {
        // Eight moves of 20 points, one per frame, drag the page 160 points to the left, and the
        // release happens at that same point.
        touchMove(1, middle - engine::Vec2(20.0f * i, 0));
        step(1);
    }
    touchUp(1, middle - engine::Vec2(160, 0));
    step(TURN_FRAMES + 1);
    EXPECT_EQ(window->getPageIndex(), 1);
    EXPECT_EQ(pageNumber(), "2");
}

TEST_F(HelpLayerTest, TheFirstTabKeepsThePageOfTheSecond) {
    landedTitle();
    HelpLayer* window = openHelp();
    ASSERT_NE(window, nullptr);
    press(HelpLayer::BUTTON_NEXT_TAG);
    step(TURN_FRAMES);
    // Switching tabs only hides the page view. It keeps its index, so returning to the second tab
    // shows page 2 again without a turn.
    press(HelpLayer::BUTTON_FIRST_TAB_TAG);
    EXPECT_TRUE(helpWidget("Panel_19")->isVisible());
    EXPECT_EQ(helpWidget("Panel_19")->getLocalZOrder(), 2);
    EXPECT_FALSE(pages()->isVisible());
    EXPECT_FALSE(helpWidget("Panel_20")->isVisible());
    EXPECT_EQ(helpWidget("Button_0")->getLocalZOrder(), 4);
    EXPECT_EQ(helpWidget("Button_2")->getLocalZOrder(), 0);
    press(HelpLayer::BUTTON_SECOND_TAB_TAG);
    EXPECT_FALSE(helpWidget("Panel_19")->isVisible());
    EXPECT_TRUE(pages()->isVisible());
    EXPECT_EQ(pages()->getCurrentPageIndex(), 1);
    EXPECT_EQ(pageNumber(), "2");
    EXPECT_EQ(window->getPageIndex(), 1);
}

TEST_F(HelpLayerTest, CloseRemovesTheWindowAfterItsAnimationAndThePulseReturns) {
    landedTitle();
    ASSERT_NE(openHelp(), nullptr);
    press(HelpLayer::BUTTON_CLOSE_TAG);
    // A second press while it closes does nothing more.
    press(HelpLayer::BUTTON_NEXT_TAG);
    step(CLOSE_FRAMES - 1);
    EXPECT_NE(help(), nullptr);
    // The pulse stays off for as long as the window is attached, closing animation included; it
    // returns in the frame that removes the window.
    EXPECT_EQ(startButton()->getNumberOfRunningActions(), 0u);
    step(1);
    EXPECT_EQ(help(), nullptr);
    EXPECT_NE(startButton()->getNumberOfRunningActions(), 0u);
    // The help button and the close button make two; the press during closing does not even click.
    EXPECT_EQ(clicks(), 2u);
    // The help button opens a new one, again at page one.
    HelpLayer* again = openHelp();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(pageNumber(), "1");
}

// The key goes to the title and not to the help, which neither takes it nor closes because of it.
TEST_F(HelpLayerTest, TheBackKeyRunsTheExitDecisionAndTheHelpStays) {
    landedTitle();
    ASSERT_NE(openHelp(), nullptr);
    pressBack();
    EXPECT_TRUE(log.contains("CoverLayer::buttonExit()"));
    EXPECT_NE(help(), nullptr);
}

TEST_F(HelpLayerTest, WithoutItsLayoutTheWindowGoesTheNextFrameAndThePulseReturns) {
    // The override must be in place before the help is opened, because the window reads its layout
    // then.
    overrideResource(HelpLayer::LAYOUT_FILE, "not a layout");
    landedTitle();
    ASSERT_NE(openHelp(), nullptr);
    EXPECT_TRUE(log.containsSubstring("help.json"));
    // Even without a layout the window is attached for one frame and stops the pulse, so its
    // removal has to restart the pulse just as a normal close does.
    EXPECT_EQ(startButton()->getNumberOfRunningActions(), 0u);
    step(1);
    EXPECT_EQ(help(), nullptr);
    EXPECT_NE(startButton()->getNumberOfRunningActions(), 0u);
}

TEST_F(HelpLayerTest, PagesWrapAtTheCountOfTheLayoutsPageView) {
    // Three pages instead of 18, so a fixed page count would wrap at the wrong place. The layout
    // also leaves out the tab buttons, the close button and Panel_19, and the window has to open
    // without them.
    overrideResource(HelpLayer::LAYOUT_FILE,
                     R"({"version": 1, "root": {"type": "Layout", "width": 480, "height": 1100,
      "children": [
        {"type": "Layout", "name": "Panel_20", "children": [
          {"type": "Button", "name": "Button_3", "tag": 5, "x": 100, "y": 150, "normal": "help_left.png"},
          {"type": "Button", "name": "Button_4", "tag": 6, "x": 380, "y": 150, "normal": "help_right.png"},
          {"type": "TextAtlas", "name": "AtlasLabel_1", "text": "1", "charMap": "ui_num.png",
           "itemWidth": 20, "itemHeight": 28}]},
        {"type": "PageView", "name": "PageView_0", "x": 40, "y": 200, "width": 400, "height": 400,
         "pages": [{"type": "Layout"}, {"type": "Layout"}, {"type": "Layout"}]}]}})");
    landedTitle();
    HelpLayer* window = openHelp();
    ASSERT_NE(window, nullptr);
    press(HelpLayer::BUTTON_PREVIOUS_TAG);
    step(TURN_FRAMES);
    // Going back from index 0 wraps to 3 - 1 = 2, labelled 3, and the next press wraps forward to
    // 0.
    EXPECT_EQ(window->getPageIndex(), 2);
    EXPECT_EQ(pageNumber(), "3");
    press(HelpLayer::BUTTON_NEXT_TAG);
    step(TURN_FRAMES);
    EXPECT_EQ(window->getPageIndex(), 0);
}

}  // namespace
