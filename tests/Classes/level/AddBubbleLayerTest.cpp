/*
 * Checks the window that offers more bubbles for 100 gems while a countdown runs. From one second
 * after opening it shows 5 down to 1, and at six seconds it buys by itself, or opens a gift pack
 * when the gems do not suffice. The buy button takes the same two ways earlier, and closing ends
 * the countdown without a purchase. Time is driven by step() in frames, 60 to a second, so the
 * frame counts in the tests are exact limits.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/ui/Button.h"
#include "level/AddBubbleLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

constexpr int SECOND = 60;
// The countdown runs from the opening, not from the end of the pop-in, so its first tick at frame
// 60 comes before the tests start tapping buttons at frame 67.
constexpr int POP_IN_FRAMES = 67;
constexpr int CLOSE_FRAMES = 18;

class AddBubbleLayerTest : public testsupport::LevelFixture {
protected:
    // Tag 26 is how the tests later ask level_ whether the window is still there. The result may
    // be null, which callers assert against.
    AddBubbleLayer* open() {
        AddBubbleLayer* window = AddBubbleLayer::createAddBubble();
        if (window) level_->addChild(window, 33, 26);
        return window;
    }
    static Widget* ui(AddBubbleLayer* window) {
        return dynamic_cast<Widget*>(window->getChildByTag(POPUP_UI_TAG));
    }
    // The countdown label's text, or "" when none shows.
    static std::string countdown(AddBubbleLayer* window) {
        // Tolerates a missing layout or label, since a stopped countdown has no label and is
        // expected to read as "".
        Widget* widget = ui(window);
        auto* label = widget ? dynamic_cast<engine::Label*>(
                                   widget->getChildByTag(AddBubbleLayer::COUNTDOWN_LABEL_TAG))
                             : nullptr;
        return label ? label->getString() : "";
    }
    // The layout's button carrying `tag`.
    static Widget* buttonTagged(AddBubbleLayer* window, int tag) {
        // The buy and close buttons are told apart by their tags; the layout names do not say
        // which is which. Returns null if neither button has the tag.
        for (const char* name : {"Button_0", "Button_1"}) {
            Widget* button = seek(ui(window), name);
            if (button && button->getTag() == tag) return button;
        }
        return nullptr;
    }
    static SpreeLayer* spree(AddBubbleLayer* window) {
        return dynamic_cast<SpreeLayer*>(window->getChildByTag(AddBubbleLayer::SPREE_TAG));
    }
};

TEST_F(AddBubbleLayerTest, CountsDownOnceASecondAndBuysByItselfAtZero) {
    data()->setGems(100);
    data()->setReadyPaopaoNum(0);
    data()->setPropNum_PaopaoCaiHong(1);
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(AddBubbleLayer::shareAddBubbleLayer(), window);
    // One frame short of the first tick. Each round below then steps one frame onto a tick and 59
    // frames up to the next, so the loop ends at frame 59 + 5 * 60 = 359.
    step(SECOND - 1);
    EXPECT_EQ(countdown(window), "");
    for (const char* shown : {"5", "4", "3", "2", "1"}) {
        step(1);
        EXPECT_EQ(countdown(window), shown);
        step(SECOND - 1);
    }
    EXPECT_EQ(data()->getGems(), 100);
    // Frame 360. The purchase costs 100 gems and gives five bubbles and one rainbow bubble, 1 + 1
    // = 2.
    step(1);
    EXPECT_EQ(level_->getChildByTag(26), nullptr) << "bought at 6 s";
    EXPECT_EQ(data()->getGems(), 0);
    EXPECT_EQ(data()->getReadyPaopaoNum(), 5);
    EXPECT_EQ(data()->getPropNum_PaopaoCaiHong(), 2);
    // The window has left the level already, but the shared pointer is checked one frame later,
    // when the window itself is gone.
    step();
    EXPECT_EQ(AddBubbleLayer::shareAddBubbleLayer(), nullptr);
}

TEST_F(AddBubbleLayerTest, TheCountdownLabelIsRedArialAtItsPlace) {
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    step(SECOND);
    auto* label = dynamic_cast<engine::Label*>(
        ui(window)->getChildByTag(AddBubbleLayer::COUNTDOWN_LABEL_TAG));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "Arial");
    EXPECT_FLOAT_EQ(label->getFontSize(), 50);
    EXPECT_EQ(label->getPosition(), engine::Vec2(330, 285));
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_EQ(label->getTextColor(), engine::Color4B(255, 0, 0, 255));
    // A second tick, at which a label that was added without removing the old one would make two.
    step(SECOND);
    int labels = 0;
    for (engine::Node* child : ui(window)->getChildren()) {
        if (child->getTag() == AddBubbleLayer::COUNTDOWN_LABEL_TAG) ++labels;
    }
    EXPECT_EQ(labels, 1) << "each tick replaces the label";
}

TEST_F(AddBubbleLayerTest, WithTooFewGemsZeroOpensTheGiftPackAndStops) {
    data()->setGems(99);
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    // Six seconds is the tick that would buy. With 99 gems the label stays at "0" and the pack
    // opens instead; the further seconds must neither buy nor tick again.
    step(6 * SECOND);
    EXPECT_EQ(countdown(window), "0");
    ASSERT_NE(spree(window), nullptr);
    EXPECT_EQ(spree(window)->getOffer(), 17);
    EXPECT_EQ(spree(window)->getLocalZOrder(), 6);
    EXPECT_EQ(data()->getGems(), 99);
    step(3 * SECOND);
    EXPECT_EQ(countdown(window), "0") << "stopped";

    // Closing the pack leaves the window open with its "0".
    auto* close =
        dynamic_cast<Widget*>(seek(spree(window)->getChildByTag(POPUP_UI_TAG), "Button_0"));
    ASSERT_NE(close, nullptr);
    tapWidget(close);
    EXPECT_EQ(spree(window), nullptr);
    step(2 * SECOND);
    EXPECT_EQ(level_->getChildByTag(26), window);
    EXPECT_EQ(countdown(window), "0");
    EXPECT_EQ(data()->getGems(), 99);
}

TEST_F(AddBubbleLayerTest, BuyWithTooFewGemsRemovesTheLabelAndOpensThePack) {
    data()->setGems(99);
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    EXPECT_EQ(countdown(window), "5");
    // Unlike the countdown reaching zero, which leaves its "0" in place, a tap on buy removes the
    // label before the pack opens.
    tapWidget(buttonTagged(window, AddBubbleLayer::BUTTON_BUY_TAG));
    EXPECT_EQ(countdown(window), "");
    EXPECT_NE(spree(window), nullptr);
    EXPECT_TRUE(log.contains("getLibao()"));
    EXPECT_TRUE(log.contains("m_spreeLayer"));
    // Longer than the whole six-second countdown, so a timer that was still running would show
    // itself.
    step(8 * SECOND);
    EXPECT_EQ(countdown(window), "") << "no tick after the countdown stopped";
    EXPECT_EQ(level_->getChildByTag(26), window);
}

TEST_F(AddBubbleLayerTest, ConfirmingPack17BuysTheBubblesWithThePacksGems) {
    data()->setGems(40);
    data()->setPropNum_PaopaoCaiHong(0);
    data()->setReadyPaopaoNum(0);
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    tapWidget(buttonTagged(window, AddBubbleLayer::BUTTON_BUY_TAG));
    ASSERT_NE(spree(window), nullptr);
    // The pack has a pop-in of its own to finish before its confirm button is tapped.
    step(POP_IN_FRAMES);
    auto* confirm =
        dynamic_cast<Widget*>(seek(spree(window)->getChildByTag(POPUP_UI_TAG), "Button_1"));
    ASSERT_NE(confirm, nullptr);
    tapWidget(confirm);
    EXPECT_EQ(level_->getChildByTag(26), nullptr);
    // The pack adds 500 gems and 2 rainbow bubbles, and the waiting purchase follows at once
    // without another tap: 40 + 500 - 100 = 440 gems and 2 + 1 rainbow bubbles.
    EXPECT_EQ(data()->getGems(), 40 + 500 - 100);
    EXPECT_EQ(data()->getReadyPaopaoNum(), 5);
    EXPECT_EQ(data()->getPropNum_PaopaoCaiHong(), 2 + 1);
    step();
    EXPECT_EQ(AddBubbleLayer::shareAddBubbleLayer(), nullptr);
    EXPECT_EQ(SpreeLayer::shareSpree(), nullptr);
}

TEST_F(AddBubbleLayerTest, CloseStopsTheCountdownAndNothingIsBoughtAfterwards) {
    data()->setGems(500);
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    // Frame 310, with the label at "1" and 50 frames left before the window would buy. The three
    // seconds stepped after the close carry the test well past that moment.
    step(5 * SECOND + 10);
    tapWidget(buttonTagged(window, AddBubbleLayer::BUTTON_CLOSE_TAG));
    EXPECT_EQ(countdown(window), "");
    step(CLOSE_FRAMES - 1);
    EXPECT_EQ(level_->getChildByTag(26), window) << "the shrink runs 0.3 s";
    step(1);
    EXPECT_EQ(level_->getChildByTag(26), nullptr);
    step(3 * SECOND);
    EXPECT_EQ(data()->getGems(), 500);
    EXPECT_EQ(data()->getReadyPaopaoNum(), 0);
}

TEST_F(AddBubbleLayerTest, ButtonsWaitForThePopInWhileTheCountdownRuns) {
    data()->setGems(500);
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    // Frame 60: the first tick has come but the pop-in still runs, so the tap on buy is ignored.
    // At frame 120 the same tap works, and the window goes at once, without the shrink that
    // closing plays.
    step(SECOND);
    tapWidget(buttonTagged(window, AddBubbleLayer::BUTTON_BUY_TAG));
    EXPECT_EQ(data()->getGems(), 500);
    EXPECT_EQ(countdown(window), "5");
    step(SECOND);
    EXPECT_EQ(countdown(window), "4");
    tapWidget(buttonTagged(window, AddBubbleLayer::BUTTON_BUY_TAG));
    EXPECT_EQ(data()->getGems(), 400);
    EXPECT_EQ(level_->getChildByTag(26), nullptr);
}

TEST_F(AddBubbleLayerTest, TheDimmerFadesInAndTheButtonsTremble) {
    AddBubbleLayer* window = open();
    ASSERT_NE(window, nullptr);
    auto* dimmer = dynamic_cast<engine::LayerColor*>(window->getChildByTag(POPUP_MASK_TAG));
    ASSERT_NE(dimmer, nullptr);
    step(24);
    EXPECT_EQ(dimmer->getOpacity(), 150);
    Widget* once = seek(ui(window), "Button_0");
    Widget* forever = seek(ui(window), "Button_1");
    // Brings the total to 66 + 120 + 6 = 192 frames. By then Button_0 has finished its single
    // tremble, while Button_1 is six frames into its second pass and back at scale 1.2.
    step(66 - 24 + 2 * 60 + 6);
    EXPECT_EQ(once->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(forever->getScaleX(), 1.2f, 1e-5) << "the second pass began after 2 s";
}

}  // namespace
