/*
 * Pauses a running level 2 and checks what the pause window does to the board, the energy and the
 * scene. The pauseLevel helper starts the level afresh, taps the HUD's pause button and stores the
 * board for later checks, which lets the table tests repeat the whole path for each row. Buttons
 * react once the pop-in is over, so tests step those frames before pressing. The back key is the
 * second way in, used where a test arranges the board itself.
 */
#include <gtest/gtest.h>

#include "board/BoardConstants.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/TransitionFade.h"
#include "level/AddBubbleLayer.h"
#include "level/GamePauseLayer.h"
#include "level/GameUI.h"
#include "map/BigMapScene.h"
#include "shop/Buy200Ges.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/level/RoadFixture.h"

namespace {

using engine::ui::Widget;
using PL = GamePauseLayer;

class GamePauseLayerTest : public testsupport::RoadFixture {
protected:
    // The base set-up runs first, then the values that decide offers and charges are pinned. A
    // test needing others overwrites them before pausing, as the offer is chosen when the window
    // opens.
    void SetUp() override {
        RoadFixture::SetUp();
        data()->setIsOpenOther(false);
        data()->setIsBuy200Ges(false);
        data()->setEnergy(3);
    }

    // Level 2 in play, paused by a tap on the HUD's pause button.
    PL* pauseLevel() {
        board_ = playLevel(2);
        // Any failing stage ends in null, so a single assertion in the caller covers level, HUD,
        // button and window.
        if (!board_ || !GameUI::shareGameUI()) return nullptr;
        Widget* pause = seek(GameUI::shareGameUI()->getChildByTag(GAME_UI_UP_TAG), "Button_0");
        if (!pause) return nullptr;
        tapOn(pause);
        return dynamic_cast<PL*>(board_->getChildByTag(GAME_LAYER_PAUSE_TAG));
    }

    // True only for a fade of exactly this length whose incoming scene is the map. The exact
    // comparison is sound for 0.5f, which a float holds without rounding.
    static bool fadesToMap(float seconds) {
        auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
        return fade && fade->getDuration() == seconds &&
               dynamic_cast<BigMapScene*>(fade->getInScene());
    }

    GameLayer* board_ = nullptr;
};

TEST_F(GamePauseLayerTest, ThePauseButtonAndTheBackKeyOpenOneWindowWiredAfterItsPopIn) {
    // The normal screen has to come first, since nothing in the loop undoes setTallScreen().
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        if (tall) setTallScreen();
        PL* window = pauseLevel();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->getLocalZOrder(), GAME_LAYER_PAUSE_Z);
        EXPECT_EQ(ui(window)->getPosition(), engine::Vec2(240, tall ? 520 : 400));
        // Back while already paused must not stack a second window. The loop below counts by tag,
        // each match adding 1.
        pressBack();
        int pauses = 0;
        for (engine::Node* child : board_->getChildren()) {
            pauses += child->getTag() == GAME_LAYER_PAUSE_TAG;
        }
        EXPECT_EQ(pauses, 1);
        // A resume pressed during the pop-in does nothing.
        press(window, PL::BUTTON_RESUME_TAG);
        // Stops one frame short of the end of the pop-in: the early press has had no effect, and
        // the same press works one frame later.
        step(POP_IN_FRAMES - 1);
        EXPECT_EQ(board_->getChildByTag(GAME_LAYER_PAUSE_TAG), window);
        Widget* restart = buttonTagged(window, PL::BUTTON_RESTART_TAG);
        EXPECT_FLOAT_EQ(restart->getScaleX(), PL::BUTTON_SCALE) << "the buttons rest at 0.7";
        step(1);
        press(window, PL::BUTTON_RESUME_TAG);
        EXPECT_EQ(board_->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr) << "gone at once";
        // Resuming has put the board's update back on the schedule.
        EXPECT_TRUE(board_->isScheduled(GameLayer::UPDATA_ALL_KEY));
    }
}

TEST_F(GamePauseLayerTest, EachOpeningPushesTheOfferOfTheHostsSimType) {
    struct Case {
        int simType;
        bool openOther;
        bool bought200;
        int spreeOffer;  // 0: none
        bool buy200;
    };
    // Type 1 offers nothing unless the other-offer flag is set, then pack 37. Type 2 offers
    // Buy200Ges until it has been bought, then pack 37 too.
    const Case cases[] = {
        {1, false, false, 0, false},
        {1, true, false, 37, false},
        {2, false, false, 0, true},
        {2, false, true, 37, false},
    };
    for (const Case& c : cases) {
        // Packs the row into one number for the failure message: type 2 with the purchase made
        // gives 20 + 0 + 2 = 22.
        SCOPED_TRACE(c.simType * 10 + c.openOther + 2 * c.bought200);
        data()->setSimType(c.simType);
        data()->setIsOpenOther(c.openOther);
        data()->setIsBuy200Ges(c.bought200);
        PL* window = pauseLevel();
        ASSERT_NE(window, nullptr);
        SpreeLayer* spree = nullptr;
        Buy200Ges* buy = nullptr;
        for (engine::Node* child : window->getChildren()) {
            if (auto* s = dynamic_cast<SpreeLayer*>(child)) spree = s;
            if (auto* b = dynamic_cast<Buy200Ges*>(child)) buy = b;
        }
        // Zero stands for "no pack", so this one comparison checks both presence and offer number.
        EXPECT_EQ(spree ? spree->getOffer() : 0, c.spreeOffer);
        EXPECT_EQ(buy != nullptr, c.buy200);
        if (buy) {
            EXPECT_EQ(buy->getOffer(), 2);
        }
        // Two unrelated derived pointers have no common type in a conditional, hence the cast of
        // one side to Node.
        if (engine::Node* offer = spree ? static_cast<engine::Node*>(spree) : buy) {
            EXPECT_EQ(offer->getLocalZOrder(), PL::OFFER_Z);
        }
    }
}

TEST_F(GamePauseLayerTest, RestartAndLeaveChargeOnceAndFadeToTheMap) {
    struct Case {
        int tag;
        int energy;
        int energyAfter;
        bool leaves;
        bool retry;
    };
    // Both buttons cost one energy. Without energy a restart is refused and the board stays, while
    // leaving still goes through at 0.
    const Case cases[] = {
        {PL::BUTTON_RESTART_TAG, 3, 2, true, true},
        {PL::BUTTON_RESTART_TAG, 0, 0, false, false},
        {PL::BUTTON_LEAVE_TAG, 3, 2, true, false},
        {PL::BUTTON_LEAVE_TAG, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag * 10 + c.energy);
        data()->setEnergy(c.energy);
        // A row that restarts sets this flag, so it is cleared before the next one.
        data()->setIsAgainGame(false);
        PL* window = pauseLevel();
        ASSERT_NE(window, nullptr);
        step(POP_IN_FRAMES);
        Widget* button = buttonTagged(window, c.tag);
        ASSERT_NE(button, nullptr);
        // The point is saved because the first tap can take the window and its button away; the
        // second tap then hits the same spot without touching the widget.
        engine::Vec2 at = centreOf(button);
        tap(at);
        tap(at);
        EXPECT_EQ(board_->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr);
        EXPECT_EQ(data()->getEnergy(), c.energyAfter);
        step(1);
        EXPECT_EQ(fadesToMap(0.5f), c.leaves);
        // The map reads the retry flag as it is built and reopens the level.
        BigMapLayer* map = c.leaves ? BigMapLayer::shareBigMap() : nullptr;
        auto* ready = map ? dynamic_cast<ChooseLevelLayer*>(
                                map->getChildByTag(BIG_MAP_LAYER_CHOOSE_LEVEL_TAG))
                          : nullptr;
        EXPECT_EQ(ready != nullptr, c.retry);
        if (ready) {
            // Level indices count from 0, so level 2 is index 1.
            EXPECT_EQ(ready->getLevelIndex(), 1);
        }
        // Thirty frames at 60 a second play out the 0.5 second fade before the next row starts a
        // level.
        if (c.leaves) step(30);
    }
}

TEST_F(GamePauseLayerTest, ThePauseAndTheOutOfBubblesWindowNeverRunTogether) {
    // The out-of-bubbles window first: no pause over it.
    GameLayer* board = playLevel(2);
    ASSERT_NE(board, nullptr);
    AddBubbleLayer* offer = AddBubbleLayer::createAddBubble();
    ASSERT_NE(offer, nullptr);
    board->addChild(offer, GAME_LAYER_ADD_BUBBLE_Z, GAME_LAYER_ADD_BUBBLE_TAG);
    pressBack();
    EXPECT_EQ(board->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr);

    // The pause first: the countdown holds and spends nothing behind it.
    data()->setGems(500);
    // Left in place, this window would keep the back key from pausing.
    board->removeChildByTag(GAME_LAYER_ADD_BUBBLE_TAG);
    pressBack();
    engine::Node* pause = board->getChildByTag(GAME_LAYER_PAUSE_TAG);
    ASSERT_NE(pause, nullptr);
    offer = AddBubbleLayer::createAddBubble();
    ASSERT_NE(offer, nullptr);
    board->addChild(offer, GAME_LAYER_ADD_BUBBLE_Z, GAME_LAYER_ADD_BUBBLE_TAG);
    // Ten seconds of frames, longer than the seven that suffice below for the countdown to spend
    // gems.
    step(10 * 60);
    EXPECT_EQ(data()->getGems(), 500);
    EXPECT_EQ(offer->getCountdown(), AddBubbleLayer::COUNTDOWN_START);
    step(POP_IN_FRAMES);
    press(pause, PL::BUTTON_RESUME_TAG);
    ASSERT_EQ(board->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr);
    // One purchase of 100 has been made by now: 500 - 100 = 400.
    step(7 * 60);
    EXPECT_EQ(data()->getGems(), 400) << "the countdown goes on once play does";
}

TEST_F(GamePauseLayerTest, WithoutItsLayoutTheWindowGoesAndPlayGoesOn) {
    GameLayer* board = playLevel(2);
    ASSERT_NE(board, nullptr);
    // With the search path cut down to the data folder, the window's layout file can no longer be
    // found. The level is loaded before this, so its own files are unaffected.
    engine::FileUtils::getInstance()->setSearchPaths({dataFolder()});
    pressBack();
    // The window is still attached right after opening and removes itself by the next frame.
    EXPECT_NE(board->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr);
    step(1);
    EXPECT_EQ(board->getChildByTag(GAME_LAYER_PAUSE_TAG), nullptr);
    EXPECT_TRUE(log.containsSubstring("suspend0.json"));
    EXPECT_TRUE(board->isScheduled(GameLayer::UPDATA_ALL_KEY));
}

}  // namespace
