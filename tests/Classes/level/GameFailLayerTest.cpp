/*
 * Opens the level-failed window on the fixture's level and drives it with taps and counted frames,
 * then reads back energy, offers and the running scene. The state shared between window and tests
 * is the game data: a test sets energy or the unlock flag first and checks it after the taps.
 * Since a gift pack covers the window from the start, tests that press its buttons normally wait
 * for the wiring and dismiss the pack beforehand. Leaving shows up as a transition becoming the
 * running scene; staying shows up as no transition.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/TransitionScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "level/GameFailLayer.h"
#include "shop/BuyCrystal.h"
#include "shop/DoubleEnergyLayer.h"
#include "shop/OpenAllLevelLayer.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/LevelFixture.h"

namespace {

using engine::ui::Widget;

// Frames until the window's own buttons react: 72 frames at 60 a second are the 1.2 seconds named
// in the wiring test.
constexpr int WIRING_FRAMES = 72;
// The pack takes touches after 67 frames, five before the window beneath it does at 72. The
// early-press test lives in that gap.
constexpr int SPREE_POP_IN_FRAMES = 67;
constexpr int CLOSE_FRAMES = 18;
// The retry takes effect on exactly the 66th frame; the retry test checks both 65 and 66, so a
// changed animation length must be carried over here.
constexpr int TREMBLE_FRAMES = 66;

class GameFailLayerTest : public testsupport::LevelFixture {
protected:
    // Gives null and leaves the level untouched when creation fails, so callers assert on the
    // result before using it.
    GameFailLayer* open() {
        GameFailLayer* window = GameFailLayer::createGameFail();
        if (window) level_->addChild(window, 43);
        return window;
    }
    static Widget* ui(GameFailLayer* window) {
        return dynamic_cast<Widget*>(window->getChildByTag(POPUP_UI_TAG));
    }
    // Looks through Button_0 to Button_4 and matches on the tag, so a test names the action it
    // wants and not the layout's numbering. Null when none of the five carries the tag.
    static Widget* buttonTagged(GameFailLayer* window, int tag) {
        for (int i = 0; i < 5; ++i) {
            Widget* button = seek(ui(window), "Button_" + std::to_string(i));
            if (button && button->getTag() == tag) return button;
        }
        return nullptr;
    }
    // Waits for the wiring and dismisses the gift pack that covers the window.
    void openAndDismissPack(GameFailLayer* window) {
        step(WIRING_FRAMES);
        auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(GameFailLayer::SPREE_TAG));
        // A failed ASSERT returns from this helper alone, which must therefore be void; the
        // calling test carries on.
        ASSERT_NE(spree, nullptr);
        tapWidget(seek(spree->getChildByTag(POPUP_UI_TAG), "Button_0"));
        ASSERT_EQ(window->getChildByTag(GameFailLayer::SPREE_TAG), nullptr);
    }
    // The cast yields null while an ordinary scene is running, which the tests read as "still in
    // the level".
    static engine::TransitionScene* transition() {
        return dynamic_cast<engine::TransitionScene*>(
            engine::Director::getInstance()->getRunningScene());
    }
};

TEST_F(GameFailLayerTest, OpensAtFullSizeWithGiftPack42OnTop) {
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GameFailLayer::shareGameFailLayer(), window);
    ASSERT_NE(ui(window), nullptr);
    // Read straight after open() with no frame stepped, so a window that started small and grew
    // would fail here.
    EXPECT_FLOAT_EQ(ui(window)->getScaleX(), 1.0f) << "no pop-in";
    EXPECT_EQ(ui(window)->getOpacity(), 255);
    auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(GameFailLayer::SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getOffer(), 42);
    EXPECT_EQ(spree->getLocalZOrder(), 3);
    EXPECT_FALSE(log.containsSubstring("cannot load"));
}

TEST_F(GameFailLayerTest, ShowsTheScoreAndTheBestScore) {
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    // The two numbers differ so that swapped labels would be noticed.
    window->setResult(1234);
    window->setBestsResult(98765);
    auto* score = dynamic_cast<engine::ui::TextAtlas*>(seek(ui(window), "AtlasLabel_0"));
    auto* best = dynamic_cast<engine::ui::TextAtlas*>(seek(ui(window), "AtlasLabel_1"));
    ASSERT_NE(score, nullptr);
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(score->getString(), "1234");
    EXPECT_EQ(best->getString(), "98765");
}

TEST_F(GameFailLayerTest, TheCrystalOrTheUnlockAllButtonShowsByTheUnlockFlag) {
    // The two buttons exclude each other: with the flag off Button_4 shows and Button_3 hides,
    // with it on the reverse. The window is rebuilt for each value.
    for (bool allOpen : {false, true}) {
        data()->setopenAllMapLv(allOpen);
        GameFailLayer* window = open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(seek(ui(window), "Button_3")->isVisible(), allOpen) << allOpen;
        EXPECT_EQ(seek(ui(window), "Button_4")->isVisible(), !allOpen) << allOpen;
        window->removeFromParent();
        step();
    }
}

TEST_F(GameFailLayerTest, CloseCostsOneEnergyAndFadesToTheMapInOneSecond) {
    data()->setEnergy(3);
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    openAndDismissPack(window);
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_CLOSE_TAG));
    // A second tap before the close has run its course. Were it charged too, energy would fall
    // from 3 to 1 instead of 2.
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_CLOSE_TAG));
    step(CLOSE_FRAMES);
    EXPECT_EQ(data()->getEnergy(), 2) << "charged once";
    ASSERT_NE(transition(), nullptr);
    // Closing fades for a full second, whereas a retry takes half of that.
    EXPECT_FLOAT_EQ(transition()->getDuration(), 1.0f);
    EXPECT_TRUE(engine::Director::getInstance()->isDepthTest());
    EXPECT_FALSE(data()->getIsAgainGame());
}

// The charge stops at zero instead of going to -1, and an empty stock does not keep the player in
// the window.
TEST_F(GameFailLayerTest, CloseWithNoEnergyStillLeavesAndEnergyStaysZero) {
    data()->setEnergy(0);
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    openAndDismissPack(window);
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_CLOSE_TAG));
    step(CLOSE_FRAMES);
    EXPECT_EQ(data()->getEnergy(), 0);
    EXPECT_NE(transition(), nullptr);
}

TEST_F(GameFailLayerTest, RetryCostsOneEnergyAndAsksTheMapToReopenTheLevel) {
    data()->setEnergy(3);
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    openAndDismissPack(window);
    Widget* retry = buttonTagged(window, GameFailLayer::BUTTON_RETRY_TAG);
    tapWidget(retry);
    tapWidget(retry);
    // Three taps are now pending on a window that may act once. If all of them counted, energy
    // would end at 0 and not at 2.
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_CLOSE_TAG));
    step(TREMBLE_FRAMES - 1);
    EXPECT_EQ(data()->getEnergy(), 3) << "the retry waits for its squash-and-stretch";
    step(1);
    EXPECT_EQ(data()->getEnergy(), 2) << "one retry, no close";
    // The retry flag is read and cleared by the world map as it enters.
    ASSERT_NE(transition(), nullptr);
    EXPECT_FLOAT_EQ(transition()->getDuration(), 0.5f);
}

TEST_F(GameFailLayerTest, RetryWithoutEnergyOpensTheEnergyOfferAndKeepsTheWindow) {
    data()->setEnergy(0);
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    openAndDismissPack(window);
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_RETRY_TAG));
    // Runs five frames past the point where a paid retry would have left, so a late transition
    // would be caught as well.
    step(TREMBLE_FRAMES + 5);
    EXPECT_EQ(data()->getEnergy(), 0);
    EXPECT_FALSE(data()->getIsAgainGame());
    EXPECT_EQ(transition(), nullptr);
    EXPECT_EQ(GameFailLayer::shareGameFailLayer(), window);
    // The energy offer opens over the window; closing it leaves the window usable.
    auto* energy =
        dynamic_cast<DoubleEnergyLayer*>(window->getChildByTag(GameFailLayer::ENERGY_TAG));
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getOffer(), 14);
    step(SPREE_POP_IN_FRAMES);
    // The button that closes the offer is recognised by tag 2, whichever of the two names it has.
    for (const char* name : {"Button_0", "Button_1"}) {
        Widget* button = seek(energy->getChildByTag(POPUP_UI_TAG), name);
        if (button && button->getTag() == 2) tapWidget(button);
    }
    step(CLOSE_FRAMES);
    ASSERT_EQ(window->getChildByTag(GameFailLayer::ENERGY_TAG), nullptr);
    // One energy and a fresh tap show that the refused retry did not leave the buttons locked: 1
    // goes to 0 and the scene changes.
    data()->setEnergy(1);
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_RETRY_TAG));
    step(TREMBLE_FRAMES);
    EXPECT_EQ(data()->getEnergy(), 0) << "the second retry leaves";
    EXPECT_NE(transition(), nullptr);
}

TEST_F(GameFailLayerTest, ButtonsActOnlyFromOnePointTwoSecondsOn) {
    data()->setEnergy(3);
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    // Dismiss the pack as soon as it takes touches, then press close before
    // the window's own wiring.
    step(SPREE_POP_IN_FRAMES);
    auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(GameFailLayer::SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    tapWidget(seek(spree->getChildByTag(POPUP_UI_TAG), "Button_0"));
    Widget* close = buttonTagged(window, GameFailLayer::BUTTON_CLOSE_TAG);
    tapWidget(close);
    // These 18 frames carry the clock from 67 to at least 85, past the wiring at 72. Energy still
    // at 3 shows the early tap was dropped and not kept for later.
    step(CLOSE_FRAMES);
    EXPECT_EQ(data()->getEnergy(), 3);
    EXPECT_EQ(transition(), nullptr);
    step(WIRING_FRAMES - SPREE_POP_IN_FRAMES - CLOSE_FRAMES);
    tapWidget(close);
    step(CLOSE_FRAMES);
    EXPECT_EQ(data()->getEnergy(), 2);
}

TEST_F(GameFailLayerTest, TheGiftButtonReopensThePackOnlyWhenItIsGone) {
    GameFailLayer* window = open();
    ASSERT_NE(window, nullptr);
    openAndDismissPack(window);
    tapWidget(buttonTagged(window, GameFailLayer::BUTTON_SPREE_TAG));
    auto* spree = dynamic_cast<SpreeLayer*>(window->getChildByTag(GameFailLayer::SPREE_TAG));
    ASSERT_NE(spree, nullptr);
    EXPECT_EQ(spree->getOffer(), 42);
    // getChildByTag hands back a single child, so a duplicate pack would go unseen; counting by
    // type finds it.
    int packs = 0;
    for (engine::Node* child : window->getChildren()) {
        if (dynamic_cast<SpreeLayer*>(child)) ++packs;
    }
    EXPECT_EQ(packs, 1);
}

}  // namespace

namespace {

TEST_F(GameFailLayerTest, TheCrystalAndUnlockAllButtonsOpenTheirOffersOnce) {
    // One row per offer: the unlock flag that makes the button visible, the button to tap, the tag
    // of the layer it opens and the offer number that layer must report.
    struct Case {
        bool allOpen;
        int button;
        int tag;
        int offer;
    };
    for (Case c :
         {Case{true, GameFailLayer::BUTTON_CRYSTAL_TAG, GameFailLayer::CRYSTAL_TAG, 44},
          Case{false, GameFailLayer::BUTTON_OPEN_ALL_TAG, GameFailLayer::OPEN_ALL_TAG, 11}}) {
        SCOPED_TRACE(c.offer);
        data()->setopenAllMapLv(c.allOpen);
        GameFailLayer* window = open();
        ASSERT_NE(window, nullptr);
        openAndDismissPack(window);
        tapWidget(buttonTagged(window, c.button));
        engine::Node* offer = window->getChildByTag(c.tag);
        ASSERT_NE(offer, nullptr);
        // The offers use their tag as z-order too, so one value checks both.
        EXPECT_EQ(offer->getLocalZOrder(), c.tag);
        if (c.allOpen) {
            ASSERT_NE(dynamic_cast<BuyCrystal*>(offer), nullptr);
            EXPECT_EQ(dynamic_cast<BuyCrystal*>(offer)->getOffer(), c.offer);
        } else {
            ASSERT_NE(dynamic_cast<OpenAllLevelLayer*>(offer), nullptr);
            EXPECT_EQ(dynamic_cast<OpenAllLevelLayer*>(offer)->getOffer(), c.offer);
        }
        // The next row needs a new window, because its flag shows the other button.
        window->removeFromParent();
        data()->setopenAllMapLv(false);
    }
}

}  // namespace
