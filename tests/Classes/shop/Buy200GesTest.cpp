/*
 * Checks the 200-gem window on a level: its parts, its single grant and the ways to leave it
 * without one. A test opens it with an offer number, waits for the pop-in to end and sends touches
 * to its buttons. Confirming writes the flag and the gems at once and then closes the window; the
 * close button only closes it.
 */
#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "shop/Buy200Ges.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

constexpr int POP_IN_FRAMES = 67;
// 0.3 s at 60 frames a second.
constexpr int CLOSE_FRAMES = 18;

class Buy200GesTest : public testsupport::LevelFixture {
protected:
    Buy200Ges* open(int offer) {
        Buy200Ges* window = Buy200Ges::createBuy200Ges(offer);
        // A null window is returned without being added, so that the test's own ASSERT_NE reports
        // it.
        if (window) level_->addChild(window, 40);
        return window;
    }
    static Widget* ui(Buy200Ges* window) {
        return dynamic_cast<Widget*>(window->getChildByTag(POPUP_NOTICE_UI_TAG));
    }
    // Goes by tag because either name may hold the wanted button; gives null when neither does.
    static Widget* button(Buy200Ges* window, int tag) {
        for (const char* name : {"Button_0", "Button_1"}) {
            Widget* found = seek(ui(window), name);
            if (found && found->getTag() == tag) return found;
        }
        return nullptr;
    }
};

TEST_F(Buy200GesTest, IsANoticeWindowWithItsDimmerAtFullStrength) {
    Buy200Ges* window = open(4);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Buy200Ges::shareBuy200Ges(), window);
    EXPECT_EQ(window->getOffer(), 4);
    ASSERT_NE(ui(window), nullptr);
    EXPECT_EQ(ui(window)->getLocalZOrder(), 1);
    EXPECT_EQ(ui(window)->getPosition(), engine::Vec2(240, 400));
    auto* dimmer = dynamic_cast<engine::LayerColor*>(window->getChildByTag(POPUP_NOTICE_MASK_TAG));
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->getLocalZOrder(), 0);
    // No frame has run yet, so the dimmer has to start at 150 instead of fading in.
    EXPECT_EQ(dimmer->getOpacity(), 150);
    EXPECT_FALSE(log.containsSubstring("cannot load"));
}

TEST_F(Buy200GesTest, ConfirmingSetsTheFlagAddsTwoHundredGemsAndCloses) {
    data()->setGems(30);
    Buy200Ges* window = open(2);
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    Widget* confirm = button(window, Buy200Ges::BUTTON_CONFIRM_TAG);
    tapWidget(confirm);
    // The second tap meets a window that is already closing; another grant would make 430.
    tapWidget(confirm);
    EXPECT_TRUE(data()->getIsBuy200Ges());
    EXPECT_EQ(data()->getGems(), 230) << "granted once";
    step(CLOSE_FRAMES);
    EXPECT_EQ(level_->getChildrenCount(), 0u);
    EXPECT_EQ(effectPlays("click"), 0);
    // The window has left the level by now, but its shared pointer may need one more frame to
    // clear.
    step();
    EXPECT_EQ(Buy200Ges::shareBuy200Ges(), nullptr);
}

TEST_F(Buy200GesTest, ClosingGrantsNothing) {
    data()->setGems(30);
    Buy200Ges* window = open(3);
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    tapWidget(button(window, Buy200Ges::BUTTON_CLOSE_TAG));
    step(CLOSE_FRAMES);
    EXPECT_EQ(level_->getChildrenCount(), 0u);
    EXPECT_FALSE(data()->getIsBuy200Ges());
    EXPECT_EQ(data()->getGems(), 30);
}

TEST_F(Buy200GesTest, ATouchThatIsCancelledNeitherSquashesNorConfirms) {
    data()->setGems(0);
    Buy200Ges* window = open(5);
    ASSERT_NE(window, nullptr);
    step(POP_IN_FRAMES);
    Widget* confirm = button(window, Buy200Ges::BUTTON_CONFIRM_TAG);
    touchDown(0, centreOf(confirm));
    step(6);
    EXPECT_FLOAT_EQ(confirm->getScaleX(), 1.0f);
    // Released far from the button, the touch ends as a cancelled one.
    touchUp(0, engine::Vec2(5, 5));
    step(6);
    EXPECT_FLOAT_EQ(confirm->getScaleX(), 1.0f);
    EXPECT_EQ(data()->getGems(), 0);
    // The window is still on the level, so the touch did not close it either.
    EXPECT_EQ(level_->getChildrenCount(), 1u);
}

}  // namespace
