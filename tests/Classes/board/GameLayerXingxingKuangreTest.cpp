/*
 * Covers two separate features of the level layer. In a star level, freeing a star adds it to the
 * board at once while a copy flies to the goal counter, which changes only when the copy arrives;
 * reaching the goal starts the end of the level. In the frenzy tests, switching the mode on and
 * off swaps two sets of jars and scenery, and the mascot plays an animation and then goes back to
 * waiting. Nodes are found by their tags, and the counter is read from the shared game UI.
 */
#include <gtest/gtest.h>

#include <string>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "engine/scene/Director.h"
#include "engine/ui/Helper.h"
#include "engine/ui/TextAtlas.h"
#include "level/GameUI.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerXingxingTest : public BoardFixture {
protected:
    // A star level whose top row starts with two empty cells (two stars).
    GameLayer* openStar() {
        // The two leading commas leave columns 0 and 1 empty, and these count as stars already
        // freed, so each test starts with two.
        writeLevel(3, {",,3,4,5,1,2,3,4,5,1", "1,2,3,4,5,1,2,3,4,5"});
        GameLayer* board = openLevel(3, GAME_MODE_STAR);
        board->startGame();
        return board;
    }

    // Gives an empty string when the label is not found, so a comparison with a number fails
    // instead of reading through a null pointer.
    std::string counter() const {
        auto* label = engine::ui::Helper::seekWidget<engine::ui::TextAtlas>(GameUI::shareGameUI(),
                                                                            "AtlasLabel_1");
        return label ? label->getString() : "";
    }
};

TEST_F(GameLayerXingxingTest, AFreedStarStandsAndACopyFliesToTheCounter) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        if (tall) setTallScreen();
        openStar();
        const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        ASSERT_EQ(layer->getXingxingArray().size(), 2u);
        layer->updataPassStageStep();
        ASSERT_EQ(counter(), "2");

        // The play count runs on through the test, so only its growth is compared.
        const int sounds = soundPlays(29);
        // The bubble goes first, because the star takes the place of an emptied cell in the top
        // row.
        layer->removePaopaoFromPaopaoLayer(0, 4);
        layer->addXingxing(4);
        ASSERT_EQ(layer->getXingxingArray().size(), 3u);
        auto* star = dynamic_cast<Xingxing*>(layer->getXingxingArray().back().get());
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getXingxingCol(), 4);
        EXPECT_EQ(star->getParent(), layer->m_paopaoLayer);
        EXPECT_EQ(soundPlays(29), sounds + 1);

        engine::Node* copy = layer->getChildByTag(GAME_LAYER_XING_FLY_TAG);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->getLocalZOrder(), GAME_LAYER_XING_FLY_Z);
        EXPECT_EQ(copy->getPosition(), layer->getActuralPoint(0, 4));
        // First leg: 36 frames to a point 300 below the top in the middle of the window, growing
        // to three times the size. The counter must still show the old number there.
        step(36);
        EXPECT_EQ(copy->getPosition(), engine::Vec2(visible.width / 2, visible.height - 300));
        EXPECT_FLOAT_EQ(copy->getScale(), 3.0f);
        EXPECT_EQ(counter(), "2");
        // Second leg: 48 more frames back to normal size. The number changes on arrival, 84 frames
        // after the star was freed, although the star array grew at once.
        step(48);
        // On the goal counter the HUD shows ("AtlasLabel_1" of "up.json").
        EXPECT_EQ(copy->getPosition(), engine::Vec2(35, visible.height - 92));
        EXPECT_FLOAT_EQ(copy->getScale(), 1.0f);
        EXPECT_EQ(counter(), "3");
        // The copy turns by 45 degrees over 60 frames on the counter, so after 59 it stands at
        // 44.25. It is removed in the last frame, which is why the angle is read one frame
        // earlier.
        step(59);
        EXPECT_NE(layer->getChildByTag(GAME_LAYER_XING_FLY_TAG), nullptr);
        EXPECT_NEAR(copy->getRotation(), 45.0 * 59 / 60, 0.01);
        step(1);
        EXPECT_EQ(layer->getChildByTag(GAME_LAYER_XING_FLY_TAG), nullptr);
        step(1);
    }
}

TEST_F(GameLayerXingxingTest, TheSixthStarStartsTheEndAtOnceAndTheCounterStopsAtTheGoal) {
    openStar();
    ASSERT_EQ(GameData::shareGameData()->getStageGoal(), 6);
    // Two stars from the level and four freed here make the goal of 6. No frame is stepped, so the
    // end must start inside addXingxing and not when a copy lands.
    for (int col = 2; col <= 5; ++col) {
        layer->removePaopaoFromPaopaoLayer(0, col);
        layer->addXingxing(col);
    }
    // The log is searched for this exact text, so rewording the message in the game breaks the
    // test.
    EXPECT_TRUE(log.contains("满足通关条件  isEnoughNum() = true"));
    EXPECT_TRUE(layer->isGameOverFashe());
    EXPECT_TRUE(layer->isGameOverBaozha());
    EXPECT_NE(layer->getChildByTag(GAME_LAYER_FINALE_BOMB_TAG), nullptr);

    layer->removePaopaoFromPaopaoLayer(0, 6);
    layer->addXingxing(6);
    EXPECT_EQ(layer->getXingxingArray().size(), 7u);
    // Writes the counter directly, without waiting for a copy to land: seven stars are held but
    // the number stops at the goal.
    layer->updataPassStageStep();
    EXPECT_EQ(counter(), "6");
}

class GameLayerKuangreTest : public BoardFixture {
protected:
    // A missing node counts as not shown, so the checks for hidden parts accept both a hidden node
    // and a removed one.
    bool shown(int tag) const {
        engine::Node* node = layer->getChildByTag(tag);
        return node && node->isVisible();
    }

    std::string mascot() const { return animationOf(layer->getChildByTag(GAME_LAYER_MASCOT_TAG)); }
};

TEST_F(GameLayerKuangreTest, FrenzySwapsTheJarsAndPlaysItsScenery) {
    writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(3, GAME_MODE_PET);
    const int normal[] = {GAME_LAYER_JARS_TAG, GAME_LAYER_JAR_TOPS_TAG};
    const int frenzy[] = {GAME_LAYER_KUANGRE_SCENERY_TAG, GAME_LAYER_KUANGRE_SCENERY_TOP_TAG,
                          GAME_LAYER_KUANGRE_JARS_TAG, GAME_LAYER_KUANGRE_JAR_TOPS_TAG};
    // The second round proves that stopping restores enough for the frenzy to start again, with
    // its nodes visible and its animations playing.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        layer->playActionKuangre();
        for (int tag : normal) EXPECT_FALSE(shown(tag)) << tag;
        for (int tag : frenzy) EXPECT_TRUE(shown(tag)) << tag;
        EXPECT_EQ(animationOf(layer->getChildByTag(GAME_LAYER_KUANGRE_SCENERY_TAG)), "hotbg");
        EXPECT_EQ(animationOf(layer->getChildByTag(GAME_LAYER_KUANGRE_SCENERY_TOP_TAG)), "hotmode");
        EXPECT_EQ(mascot(), "win");

        layer->stopActionKuangre();
        for (int tag : normal) EXPECT_TRUE(shown(tag)) << tag;
        for (int tag : frenzy) EXPECT_FALSE(shown(tag)) << tag;
        EXPECT_EQ(mascot(), "wait");
    }
    // Stopping while off changes nothing but the mascot.
    layer->stopActionKuangre();
    EXPECT_TRUE(shown(GAME_LAYER_JARS_TAG));
    EXPECT_EQ(mascot(), "wait");
}

TEST_F(GameLayerKuangreTest, TheMascotCheersOrWincesThenWaitsAgain) {
    writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
    openLevel(3, GAME_MODE_PET);
    const struct {
        int state;
        const char* animation;
    } cases[] = {{2, "win1"}, {3, "hurt"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.animation);
        // The frenzy is not stopped between the cases, so the second call comes while it is
        // already on and must still leave the mascot ready for the next state.
        layer->playActionKuangre();
        layer->setHuolongAction(c.state);
        EXPECT_EQ(mascot(), c.animation);
        // Thirty frames are enough for either animation to finish, and its end brings the waiting
        // pose back.
        step(30);
        // Back to waiting although frenzy goes on.
        EXPECT_EQ(mascot(), "wait");
        EXPECT_TRUE(shown(GAME_LAYER_KUANGRE_JARS_TAG));
    }
    // The handler stays: a later "dead" that completes also comes back to waiting.
    layer->setHuolongAction(6);
    EXPECT_EQ(mascot(), "dead");
    step(40);
    EXPECT_EQ(mascot(), "wait");
    // Unknown states change nothing.
    layer->setHuolongAction(4);
    EXPECT_EQ(mascot(), "wait");
}

}  // namespace
