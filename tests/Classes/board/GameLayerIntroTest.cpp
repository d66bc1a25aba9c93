/*
 * Follows a level from its opening to the first moment of play. The chain runs from a scroll over
 * a tall board, through the five-bubble bonus if it was chosen, to the start animation, then to an
 * offer or a tutorial card, and at last to the scheduled update that means play is on. Some tests
 * step frames through this chain, while others call one handler or step directly to reach a single
 * link. The shared GameData carries the flags that choose the way.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/scene/ClippingNode.h"
#include "level/TeachLayer.h"
#include "shell/GameData.h"
#include "shop/Buy200Ges.h"
#include "shop/SpreeLayer.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// Frames of the resource animations the intro waits on.
constexpr int FIVE_PAOPAO_FRAMES = 60;
// Sixty frames is one second. The tests step exactly this many to land on the frame in which the
// animation ends.
constexpr int KAISHI_FRAMES = 60;

class GameLayerIntroTest : public BoardFixture {
protected:
    // GameData is one shared object, so flags set by an earlier test are put back before a level
    // opens.
    void SetUp() override {
        BoardFixture::SetUp();
        data = GameData::shareGameData();
        data->setIsOpenOther(false);
        data->setIsUseProp_fivePaopao(false);
    }

    // The first child of the level layer at z `z` playing `animation`.
    engine::Node* playing(int z, const std::string& animation) const {
        for (engine::Node* child : layer->getChildren()) {
            if (child->getLocalZOrder() == z && animationOf(child) == animation) return child;
        }
        return nullptr;
    }

    // Play counts as started once the level's main update is scheduled.
    bool inPlay() const { return layer->isScheduled(GameLayer::UPDATA_ALL_KEY); }

    GameData* data = nullptr;
};

TEST_F(GameLayerIntroTest, AShortBoardStartsTheStartAnimationOnTheFirstFrame) {
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(16, GAME_MODE_PET, false);
    step(1);
    engine::Node* start = playing(GAME_LAYER_START_Z, "kaishi");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->getPosition(), engine::Vec2(235, 235));
    EXPECT_FLOAT_EQ(start->getScale(), 1.5f);
    EXPECT_EQ(soundPlays(12), 1);
    // The first frame already ends the intro's own cycle, as one row needs no scrolling, yet play
    // has to wait for the animation.
    EXPECT_FALSE(layer->isScheduled(GameLayer::INTRO_CYCLE_KEY));
    EXPECT_FALSE(inPlay());

    // Level 16 has no card: play starts as the animation ends.
    step(KAISHI_FRAMES);
    EXPECT_EQ(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_TEACH_TAG), nullptr);
    EXPECT_TRUE(inPlay());
    EXPECT_NE(layer->m_readyPaopao, nullptr);
}

// A damaged install whose start armature lacks "kaishi": the intro does not
// wait for ever, play starts in the frame after the start was due.
TEST_F(GameLayerIntroTest, AStartArmatureWithoutItsAnimationStillStartsPlay) {
    // Replaces the armature's file with one that has a "wait" animation but no "kaishi".
    std::ofstream(levelFolder + "/pangding.ExportJson")
        << R"({"armatures": [{"name": "pangding", "bones": [{"name": "body", "x": 0, "y": 0,)"
           R"( "width": 10, "height": 10}], "animations": [{"name": "wait", "length": 40}]}]})";
    auto* armatures = engine::ArmatureDataManager::getInstance();
    // Drops the armature data already loaded, so the level reads the file just written and not the
    // earlier one.
    armatures->clear();
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(16, GAME_MODE_PET, false);
    step(1);
    EXPECT_TRUE(
        log.contains("ArmatureAnimation: armature \"pangding\" has no animation \"kaishi\""));
    EXPECT_FALSE(inPlay());
    // With nothing to wait for, the missing animation counts as finished one frame later.
    step(1);
    EXPECT_EQ(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);
    EXPECT_TRUE(inPlay());
    EXPECT_NE(layer->m_readyPaopao, nullptr);
    armatures->clear();  // the next test reads the installed file again
}

TEST_F(GameLayerIntroTest, ATallBoardScrollsBeforeTheStart) {
    std::vector<std::string> rows(20, "1,2,3,4,5,1,2,3,4,5,1");
    // Odd rows hold ten cells, even rows eleven.
    for (std::size_t r = 1; r < rows.size(); r += 2) rows[r] = "1,2,3,4,5,1,2,3,4,5";
    writeLevel(16, rows);
    openLevel(16, GAME_MODE_PET, false);
    step(1);
    // Eleven 0.3 s steps; the start comes as the eleventh begins, in frame 180.
    step(178);
    // 179 frames have passed. A step of 0.3 s is 18 frames, so ten steps fill 180 and the eleventh
    // is one frame away.
    EXPECT_EQ(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);
    EXPECT_EQ(layer->m_moveRowNum, 10);
    step(1);
    EXPECT_NE(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);
    EXPECT_EQ(layer->m_moveRowNum, 11);
}

TEST_F(GameLayerIntroTest, TheFiveBubblePropAddsFiveBeforeTheStart) {
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    data->setIsUseProp_fivePaopao(true);
    openLevel(16, GAME_MODE_PET, false);
    const int before = data->getReadyPaopaoNum();
    step(1);
    // The prop is used up as the bonus begins, so it cannot count again for the next level.
    EXPECT_FALSE(data->getIsUseProp_fivePaopao());
    engine::Node* bonus = playing(GAME_LAYER_FIVE_PAOPAO_Z, "add05_00");
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(bonus->getPosition(), engine::Vec2(240, 400));
    // The start animation must wait until the bonus has ended.
    EXPECT_EQ(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);

    // On the last frame the bonus goes and the start animation appears, so there is no gap between
    // them.
    step(FIVE_PAOPAO_FRAMES);
    EXPECT_EQ(data->getReadyPaopaoNum(), before + 5);
    EXPECT_EQ(playing(GAME_LAYER_FIVE_PAOPAO_Z, "add05_00"), nullptr);
    EXPECT_NE(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);
}

TEST_F(GameLayerIntroTest, FiveBoughtInPlayLockTouchesWhileTheyArrive) {
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(16, GAME_MODE_PET);
    layer->startGame();
    data->setStageGoal(99);
    const int before = data->getReadyPaopaoNum();
    layer->addFivePaopao();
    EXPECT_TRUE(layer->m_isTouchLock);
    // One frame before the end all five bubbles have been counted, but touches stay locked until
    // the animation itself is over.
    step(FIVE_PAOPAO_FRAMES - 1);
    EXPECT_TRUE(layer->m_isTouchLock);
    EXPECT_EQ(data->getReadyPaopaoNum(), before + 5);
    step(1);
    EXPECT_FALSE(layer->m_isTouchLock);
    EXPECT_EQ(playing(GAME_LAYER_FIVE_PAOPAO_Z, "add05_00"), nullptr);
    // Not the intro's: no start animation follows.
    EXPECT_EQ(playing(GAME_LAYER_START_Z, "kaishi"), nullptr);
}

TEST_F(GameLayerIntroTest, TheFirstEventRefillsALauncherDownToTwo) {
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(16, GAME_MODE_PET);
    data->setReadyPaopaoNum(1);
    ASSERT_EQ(layer->m_readyPaopao, nullptr);
    // Calls the frame event handler directly. With one bubble left and none in the launcher,
    // "num1" brings the count to 2 and puts a bubble in one of the two places.
    layer->actionFivePaopaoBack_frame(nullptr, "num1", 0, 0);
    EXPECT_EQ(data->getReadyPaopaoNum(), 2);
    EXPECT_TRUE(layer->m_readyPaopao || layer->m_waitToReadyPaopao);
    const int after = data->getReadyPaopaoNum();
    // An event with another name leaves the count alone.
    layer->actionFivePaopaoBack_frame(nullptr, "other", 0, 0);
    EXPECT_EQ(data->getReadyPaopaoNum(), after);
}

struct OfferCase {
    bool openOther;
    int simType;
    bool bought200;
    const char* expected;  // "spree", "buy200", "card"
};

TEST_F(GameLayerIntroTest, LevelFourPushesItsOfferOrGoesToTheCard) {
    // With openOther off the player goes to the card whatever else is set. Otherwise type 1 gets
    // the spree window, and type 2 gets it only after buying the 200 offer, which is shown first.
    const OfferCase cases[] = {
        {false, 1, false, "card"},
        {true, 1, false, "spree"},
        {true, 2, true, "spree"},
        {true, 2, false, "buy200"},
    };
    writeLevel(4, {"1,2,3,4,5,1,2,3,4,5,1"});
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.expected);
        data->setIsOpenOther(c.openOther);
        data->setSimType(c.simType);
        data->setIsBuy200Ges(c.bought200);
        openLevel(4, GAME_MODE_STAR);
        // Reports the end of the start animation by hand, so no frames of the intro have to run.
        layer->actionStartBack(nullptr, engine::MovementEventType::COMPLETE, "kaishi");
        // The offers are asked for first, so "card" means that neither offer window is open.
        const std::string shown = SpreeLayer::shareSpree()                     ? "spree"
                                  : Buy200Ges::shareBuy200Ges()                ? "buy200"
                                  : layer->getChildByTag(GAME_LAYER_TEACH_TAG) ? "card"
                                                                               : "none";
        EXPECT_EQ(shown, c.expected);
        if (engine::Node* spree = SpreeLayer::shareSpree()) {
            EXPECT_EQ(spree->getParent(), layer);
            EXPECT_EQ(spree->getLocalZOrder(), GAME_LAYER_OFFER_Z);
        }
        // The next level scene replaces this one and its windows.
        step(1);
    }
}

TEST_F(GameLayerIntroTest, OnlyTheListedLevelsShowATutorialCard) {
    const struct {
        // The picks sit on both sides of the gaps: 15 and 17 have a card while 16 between them has
        // none, and 41 has one but 42 does not.
        int level;
        bool card;
    } cases[] = {{1, true},  {15, true}, {16, false}, {17, true},
                 {25, true}, {41, true}, {42, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        writeLevel(c.level, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(c.level, GAME_MODE_STAR);
        layer->startTeach();
        engine::Node* card = layer->getChildByTag(GAME_LAYER_TEACH_TAG);
        EXPECT_EQ(card != nullptr, c.card);
        if (card) {
            EXPECT_EQ(card->getLocalZOrder(), GAME_LAYER_TEACH_Z);
        }
        // The card holds play back. Without one, startTeach starts it in the same call.
        EXPECT_EQ(layer->isScheduled(GameLayer::UPDATA_ALL_KEY), !c.card);
    }
}

TEST_F(GameLayerIntroTest, ASpotlightDarkensAllButItsSpotAndClosesClean) {
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(16, GAME_MODE_PET);
    // Steps 7, 9 and 11 point at fixed places at height 42, and steps 8, 10 and 12 at the screen
    // point of a board cell.
    const struct {
        int step;
        engine::Vec2 spot;
    } cases[] = {{7, {123, 42}},  {8, layer->getActuralPoint(4, 6)},
                 {9, {197, 42}},  {10, layer->getActuralPoint(8, 5)},
                 {11, {354, 42}}, {12, layer->getActuralPoint(14, 5)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        layer->addTeachLayer(c.step);
        EXPECT_TRUE(layer->m_isTeach);
        EXPECT_EQ(data->getTeachIndex(), c.step);
        engine::Node* spotlight = layer->getChildByTag(GAME_LAYER_SPOTLIGHT_TAG);
        ASSERT_NE(spotlight, nullptr);
        EXPECT_EQ(spotlight->getLocalZOrder(), GAME_LAYER_TEACH_Z);
        auto* clip = dynamic_cast<engine::ClippingNode*>(spotlight->getChildByTag(1));
        ASSERT_NE(clip, nullptr);
        // Inverted, the clip draws its dark cover outside the stencil, so the stencil is the hole
        // the player looks through.
        EXPECT_TRUE(clip->isInverted());
        ASSERT_NE(clip->getStencil(), nullptr);
        EXPECT_FLOAT_EQ(clip->getStencil()->getScale(), 5.0f);
        // The hole shrinks from five times its size to its final size in 18 frames, or 0.3 s. The
        // radius can be measured only after that.
        step(18);
        EXPECT_FLOAT_EQ(clip->getStencil()->getScale(), 1.0f);
        // Dark everywhere but within the circle of radius 30.
        EXPECT_FALSE(clip->containsWorldPoint(c.spot + engine::Vec2(29, 0)));
        EXPECT_TRUE(clip->containsWorldPoint(c.spot + engine::Vec2(0, 31)));
        engine::Node* hand = nullptr;
        for (engine::Node* child : spotlight->getChildren()) {
            if (animationOf(child) == "hand") hand = child;
        }
        // The hand is found by its animation, since it has no tag to ask for here. It stands 30
        // points right of and above the spot, clear of its centre.
        ASSERT_NE(hand, nullptr);
        EXPECT_EQ(hand->getPosition(), c.spot + engine::Vec2(30, 30));
    }
    // One spotlight at a time.
    int spotlights = 0;
    for (engine::Node* child : layer->getChildren()) {
        if (child->getTag() == GAME_LAYER_SPOTLIGHT_TAG) ++spotlights;
    }
    // Six steps were opened without closing one in between, so each must have removed the
    // spotlight before it.
    EXPECT_EQ(spotlights, 1);

    layer->initTeach();
    EXPECT_FALSE(layer->m_isTeach);
    EXPECT_EQ(data->getTeachIndex(), 0);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_SPOTLIGHT_TAG), nullptr);

    // Step 13 has no spot, so the call must leave neither the flag nor a node behind.
    layer->addTeachLayer(13);
    EXPECT_FALSE(layer->m_isTeach);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_SPOTLIGHT_TAG), nullptr);
}

TEST_F(GameLayerIntroTest, DuringASpotlightTheBoardDoesNotShoot) {
    writeLevel(16, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(16, GAME_MODE_PET);
    // Starts play first, so that the open spotlight is what keeps the tap from shooting.
    layer->startGame();
    layer->addTeachLayer(7);
    const int before = data->getReadyPaopaoNum();
    tap({235, 400});
    // No bubble flies, none is used up, and the tap does not close the spotlight either.
    EXPECT_TRUE(layer->getPaopaoRoleArray().empty());
    EXPECT_EQ(data->getReadyPaopaoNum(), before);
    EXPECT_TRUE(layer->m_isTeach);
}

}  // namespace
