/*
 * Follows a freed bird or cat through its animations by stepping an exact number of frames. A test
 * opens a level, starts the effect for a cell with playActionNiaoFlash or playActionCat, and
 * checks the nodes in play at each stage: the opening animation, the flight found by its tag, and
 * the arrival at the goal counter. Some checks fall on the last frame of a flight and the one
 * before it, so the frame constants must match the real lengths.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "engine/armature/Armature.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// "xg_03" and "catwin" in the committed armatures; the flights are 1.4 s and 0.8 s.
constexpr int BREAK_OUT_FRAMES = 24;
// Flight seconds times 60 frames: 1.4 gives 84 and 0.8 gives 48.
constexpr int BIRD_FLIGHT_FRAMES = 84;
constexpr int CAT_WIN_FRAMES = 30;
constexpr int CAT_FLIGHT_FRAMES = 48;

// The HUD's goal counter ("AtlasLabel_1" of "up.json"), on a window `height` tall.
engine::Vec2 goalCounter(float height) { return engine::Vec2(35, height - 92); }

class GameLayerGoalTest : public BoardFixture {
protected:
    void open(int mode) {
        // Only row 0 is written, so the cells the tests use, such as (4,1) and (6,5), hold no
        // bubble: the effects need just a row and a column.
        writeLevel(3, {"1,2,3,4,5,1,2,3,4,5,1"});
        openLevel(3, mode);
        clearBoard();
    }

    // Looks at direct children only, so passing the level or its bubble layer also checks which of
    // them owns the animation.
    static std::vector<engine::Node*> playing(engine::Node* parent, const std::string& name) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : parent->getChildren()) {
            if (animationOf(child) == name) found.push_back(child);
        }
        return found;
    }
};

TEST_F(GameLayerGoalTest, AFreedBirdBreaksOutFliesToTheCounterAndLeavesAFallingShell) {
    open(GAME_MODE_PET);
    const int sounds = soundPlays(4);
    layer->playActionNiaoFlash(4, 1);
    EXPECT_EQ(soundPlays(4), sounds + 1);
    auto breaking = playing(layer->m_paopaoLayer, "xg_03");
    ASSERT_EQ(breaking.size(), 1u);
    EXPECT_EQ(breaking[0]->getLocalZOrder(), GAME_LAYER_BIRD_FLY_Z);
    const engine::Vec2 from = layer->getActuralPoint(4, 1);

    step(BREAK_OUT_FRAMES);
    EXPECT_TRUE(playing(layer->m_paopaoLayer, "xg_03").empty());
    // The bird changes parent here: it breaks out under the bubble layer and flies as a child of
    // the level layer, while the empty shell joins the falling bubbles.
    engine::Node* flying = layer->getChildByTag(GAME_LAYER_BIRD_FLY_TAG);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(animationOf(flying), "xg_02");
    EXPECT_EQ(flying->getPosition(), from);
    ASSERT_EQ(layer->getPaopaoDownArray().size(), 1u);
    PaopaoBig* shell = layer->getPaopaoDownArray()[0].get();
    EXPECT_EQ(shell->getType(), Paopao_Kong);
    EXPECT_EQ(shell->getPosition(), from);
    EXPECT_FLOAT_EQ(shell->m_gravity, 0.1f);
    EXPECT_GE(shell->m_vx, -3);
    EXPECT_LE(shell->m_vx, 3);
    EXPECT_GE(shell->m_vy, -4);
    EXPECT_LE(shell->m_vy, -1);
    EXPECT_EQ(shell->m_state, PAOPAO_STATE_DOWN);

    // After 83 frames of flight the bird is still there, and frame 84 removes it.
    step(BIRD_FLIGHT_FRAMES - 1);
    EXPECT_NE(layer->getChildByTag(GAME_LAYER_BIRD_FLY_TAG), nullptr);
    step(1);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_BIRD_FLY_TAG), nullptr);
    auto puffs = playing(layer, "paoyunsan");
    ASSERT_EQ(puffs.size(), 1u);
    EXPECT_EQ(puffs[0]->getPosition(), goalCounter(800));
}

TEST_F(GameLayerGoalTest, TheFreedCatCountsOnlyWhenItsFlightEnds) {
    for (bool tall : {false, true}) {
        SCOPED_TRACE(tall);
        if (tall) setTallScreen();
        open(GAME_MODE_WHEEL);
        const float height = tall ? 1040 : 800;
        GameData::shareGameData()->setStageGoal(1);
        const size_t freed = layer->getXingxingArray().size();
        layer->playActionCat(6, 5);
        auto winning = playing(layer, "catwin");
        ASSERT_EQ(winning.size(), 1u);
        EXPECT_EQ(winning[0]->getLocalZOrder(), GAME_LAYER_CAT_FLY_Z);
        EXPECT_EQ(winning[0]->getPosition(), layer->getActuralPoint(6, 5));

        step(CAT_WIN_FRAMES);
        engine::Node* flying = layer->getChildByTag(GAME_LAYER_CAT_FLY_TAG);
        ASSERT_NE(flying, nullptr);
        EXPECT_EQ(animationOf(flying), "catwin1");
        // The cat is already flying but not yet counted; adding it here would meet the goal of 1
        // before it arrives.
        EXPECT_EQ(layer->getXingxingArray().size(), freed);

        step(CAT_FLIGHT_FRAMES - 1);
        EXPECT_EQ(layer->getXingxingArray().size(), freed);
        step(1);
        EXPECT_EQ(layer->getXingxingArray().size(), freed + 1);
        EXPECT_EQ(layer->getChildByTag(GAME_LAYER_CAT_FLY_TAG), nullptr);
        auto arrived = playing(layer, "catwin2");
        ASSERT_EQ(arrived.size(), 1u);
        // The counter lies 92 below the window's top: y is 708 on the 800 window and 948 on the
        // 1040 one.
        EXPECT_EQ(arrived[0]->getPosition(), goalCounter(height));
        EXPECT_EQ(arrived[0]->getLocalZOrder(), GAME_LAYER_BIRD_FLY_Z);
    }
}

TEST_F(GameLayerGoalTest, TwoBirdsFlyTogetherAndEachFlightEndsOnItsOwn) {
    open(GAME_MODE_PET);
    layer->playActionNiaoFlash(4, 1);
    layer->playActionNiaoFlash(5, 6);
    step(BREAK_OUT_FRAMES);
    int flights = 0;
    // getChildByTag gives a single node and both birds share the tag, so the flights are counted
    // by hand.
    for (engine::Node* child : layer->getChildren()) {
        flights += child->getTag() == GAME_LAYER_BIRD_FLY_TAG ? 1 : 0;
    }
    EXPECT_EQ(flights, 2);
    EXPECT_EQ(layer->getPaopaoDownArray().size(), 2u);
    step(BIRD_FLIGHT_FRAMES);
    EXPECT_EQ(layer->getChildByTag(GAME_LAYER_BIRD_FLY_TAG), nullptr);
    EXPECT_EQ(playing(layer, "paoyunsan").size(), 2u);
}

}  // namespace
