/*
 * Checks the rainbow bubble both in the launcher and on the board. The launcher tests set up a
 * known ready and next bubble with loadLauncher, switch the rainbow on and off with useCaihong,
 * and step frames while the former ready bubble slides. The landing tests put a rainbow straight
 * into a cell and call checkCaihongAll, then compare cells and score. openEmpty comes first in
 * each test, as the other helpers work on the layer it opens.
 */
#include <gtest/gtest.h>

#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/PropsFixture.h"

namespace {

using boardtest::PropsFixture;

// Frames a test steps for the slide between the ready and the next point to finish; positions and
// slots are checked only after that.
constexpr int SLIDE_FRAMES = 18;

class GameLayerCaihongTest : public PropsFixture {
protected:
    static void setLeft(int n) { GameData::shareGameData()->setReadyPaopaoNum(n); }
    static int left() { return GameData::shareGameData()->getReadyPaopaoNum(); }

    // A board of reds and blues with a red ready bubble and a blue next one.
    void loadLauncher(int bubblesLeft) {
        // Entries are row, column, type. Blue is only in (0, 1), so a test can remove that colour
        // from the board by emptying one cell.
        putAll({{0, 0, Paopao_Hong}, {0, 1, Paopao_Lan}, {0, 2, Paopao_Hong}});
        setLeft(bubblesLeft);
        layer->m_readyPaopao = layer->getKnownTypePaopao(Paopao_Hong);
        layer->m_readyPaopao->setPosition(READY_PAOPAO_X, READY_PAOPAO_Y);
        layer->m_readyPaopao->setPaopaoState(PAOPAO_STATE_READY);
        layer->addChild(layer->m_readyPaopao, GAME_LAYER_PAOPAO_Z);
        // The count includes the ready bubble, so with one left there is no next bubble to place.
        if (bubblesLeft > 1) {
            layer->m_waitPaopao = layer->getKnownTypePaopao(Paopao_Lan);
            layer->m_waitPaopao->setPosition(WAIT_PAOPAO_X, WAIT_PAOPAO_Y);
            layer->m_waitPaopao->setScale(WAIT_PAOPAO_SCALE);
            layer->addChild(layer->m_waitPaopao, GAME_LAYER_PAOPAO_Z);
        }
    }

    // Null unless a rainbow is loaded; the fire ball has no such node.
    engine::Node* glow() const { return layer->getChildByTag(GAME_LAYER_CAIHONG_TAG); }
};

TEST_F(GameLayerCaihongTest, LoadingPutsTheReadyBubbleOnTheNextPointAndCancellingBringsItBack) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    loadLauncher(10);
    PaopaoBig* formerReady = layer->m_readyPaopao;

    layer->useCaihong();
    // The rainbow comes on top of the ten bubbles, so the count goes to 11, and cancelling takes
    // it back to 10.
    EXPECT_EQ(left(), 11);
    ASSERT_NE(layer->m_readyPaopao, nullptr);
    EXPECT_EQ(layer->m_readyPaopao->getType(), Paopao_Caihong);
    EXPECT_EQ(layer->m_readyPaopao->m_state, PAOPAO_STATE_READY);
    EXPECT_EQ(layer->m_readyPaopao->getPosition(), engine::Vec2(READY_PAOPAO_X, READY_PAOPAO_Y));
    EXPECT_EQ(layer->m_readyPaopao->getLocalZOrder(), GAME_LAYER_PAOPAO_Z);
    ASSERT_NE(glow(), nullptr);
    EXPECT_EQ(animationOf(glow()), "caihong");
    // The blue next bubble gives up its place to the red one. Its type is remembered here so that
    // a cancel can make a blue one again.
    EXPECT_EQ(layer->lastReadyType(), Paopao_Lan);
    EXPECT_EQ(soundPlays(13), 1);
    step(SLIDE_FRAMES);
    EXPECT_EQ(layer->m_waitPaopao, formerReady);
    EXPECT_EQ(formerReady->getPosition(), engine::Vec2(WAIT_PAOPAO_X, WAIT_PAOPAO_Y));

    layer->useCaihong();
    // The launcher stays empty until the red bubble has slid back.
    EXPECT_EQ(layer->m_readyPaopao, nullptr);
    EXPECT_EQ(glow(), nullptr);
    step(SLIDE_FRAMES);
    EXPECT_EQ(layer->m_readyPaopao, formerReady);
    EXPECT_EQ(formerReady->getPosition(), engine::Vec2(READY_PAOPAO_X, READY_PAOPAO_Y));
    // The next point shows bubbles at a smaller scale, so the return has to restore full size too.
    EXPECT_FLOAT_EQ(formerReady->getScale(), 1.0f);
    EXPECT_EQ(left(), 10);
    ASSERT_NE(layer->m_waitPaopao, nullptr);
    EXPECT_EQ(layer->m_waitPaopao->getType(), Paopao_Lan);
}

TEST_F(GameLayerCaihongTest, CancellingAfterTheRememberedColourLeftDrawsABoardColour) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    loadLauncher(10);
    layer->useCaihong();
    step(SLIDE_FRAMES);
    // Takes the only blue off the board. A remembered colour that is gone may not come back, and
    // with only reds left the draw has one possible result.
    layer->m_paopaoBoard[0][1]->removeFromParent();
    layer->m_paopaoBoard[0][1] = nullptr;
    layer->useCaihong();
    step(SLIDE_FRAMES);
    ASSERT_NE(layer->m_waitPaopao, nullptr);
    EXPECT_EQ(layer->m_waitPaopao->getType(), Paopao_Hong);
}

TEST_F(GameLayerCaihongTest, WithOneBubbleLeftNoNextBubbleIsMade) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    loadLauncher(1);
    PaopaoBig* formerReady = layer->m_readyPaopao;
    layer->useCaihong();
    EXPECT_EQ(left(), 2);
    step(SLIDE_FRAMES);
    // The former ready bubble fills the next slot while the rainbow is loaded.
    EXPECT_EQ(layer->m_waitPaopao, formerReady);
    layer->useCaihong();
    step(SLIDE_FRAMES);
    EXPECT_EQ(left(), 1);
    EXPECT_EQ(layer->m_readyPaopao, formerReady);
    // Back at a count of 1 the slot must be empty, not hold a bubble made from a remembered type.
    EXPECT_EQ(layer->m_waitPaopao, nullptr);
}

TEST_F(GameLayerCaihongTest, ACancelDuringTheSlideStillBringsTheBubbleBack) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    loadLauncher(10);
    PaopaoBig* formerReady = layer->m_readyPaopao;
    layer->useCaihong();
    // Five of the 18 slide frames, so the cancel meets the red bubble still on its way.
    step(5);
    layer->useCaihong();
    step(SLIDE_FRAMES);
    EXPECT_EQ(layer->m_readyPaopao, formerReady);
    EXPECT_EQ(formerReady->getPosition(), engine::Vec2(READY_PAOPAO_X, READY_PAOPAO_Y));
    // An entry left here would mean the interrupted slide had not been cleaned up.
    EXPECT_EQ(layer->m_readyToWaitPaopao, nullptr);
    EXPECT_EQ(left(), 10);
    ASSERT_NE(layer->m_waitPaopao, nullptr);
    EXPECT_EQ(layer->m_waitPaopao->getType(), Paopao_Lan);
}

TEST_F(GameLayerCaihongTest, RainbowAndFireBallReplaceEachOtherWithoutChangingTheCount) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    loadLauncher(10);
    layer->useHuoyan();
    EXPECT_EQ(left(), 11);
    EXPECT_EQ(layer->m_readyPaopao->getType(), Paopao_Huoyan);
    EXPECT_EQ(layer->m_readyPaopao->getLocalZOrder(), GAME_LAYER_HUOYAN_READY_Z);
    EXPECT_EQ(glow(), nullptr);

    // No frames are stepped between the replacements, so they also happen while the red bubble is
    // still sliding. Only the first prop raises the count.
    layer->useCaihong();
    EXPECT_EQ(left(), 11);
    EXPECT_EQ(layer->m_readyPaopao->getType(), Paopao_Caihong);
    EXPECT_NE(glow(), nullptr);

    layer->useHuoyan();
    EXPECT_EQ(left(), 11);
    EXPECT_EQ(layer->m_readyPaopao->getType(), Paopao_Huoyan);
    EXPECT_EQ(glow(), nullptr);
    // Still the blue from before the first prop: replacing one prop by another must not overwrite
    // it.
    EXPECT_EQ(layer->lastReadyType(), Paopao_Lan);

    // Cancelling the fire ball brings the red back and the blue after it.
    step(SLIDE_FRAMES);
    layer->useHuoyan();
    step(SLIDE_FRAMES);
    EXPECT_EQ(left(), 10);
    EXPECT_EQ(layer->m_readyPaopao->getType(), Paopao_Hong);
    ASSERT_NE(layer->m_waitPaopao, nullptr);
    EXPECT_EQ(layer->m_waitPaopao->getType(), Paopao_Lan);
}

struct LandingCase {
    const char* name;
    std::vector<std::vector<int>> board;  // row, col, type
    std::vector<std::vector<int>> gone;   // cells emptied by the landing (row, col)
    std::vector<std::vector<int>> kept;   // cells still holding their bubble
    // 50 for each bubble taken, without the rainbow: four cells gone including (1, 1) give 3 * 50
    // = 150.
    int points;
};

// Each case lists the cells that must go and those that must stay. A group reaches beyond the
// neighbours: in the shell case (0, 3) does not touch (1, 1) but goes as part of the run from (0,
// 1). In the case with birds and cats the red in (1, 3) stays, as it touches neither the landing
// cell nor the other reds, and in the clouded case the 4 in (0, 2) cuts off the 21 in (0, 3).
TEST_F(GameLayerCaihongTest, ALandingTakesEveryGroupTouchingItsCell) {
    // The rainbow lands in (1, 1), an odd row: its neighbours are (0, 1), (0, 2),
    // (1, 0), (1, 2), (2, 1) and (2, 2).
    const std::vector<LandingCase> cases = {
        {"a pair of reds and a single blue",
         {{0, 0, 4}, {0, 1, 1}, {0, 2, 1}, {0, 3, 4}, {1, 0, 3}},
         {{0, 1}, {0, 2}, {1, 0}, {1, 1}},
         {{0, 0}, {0, 3}},
         150},
        {"birds and cats stay, the reds beside them go",
         {{0, 0, 4}, {0, 1, 1}, {0, 2, 1}, {0, 3, 4}, {1, 0, 41}, {1, 2, 49}, {1, 3, 1}},
         {{0, 1}, {0, 2}, {1, 1}},
         {{0, 0}, {0, 3}, {1, 0}, {1, 2}, {1, 3}},
         100},
        {"(row - 1, col - 1) of an odd row is no neighbour",
         {{0, 0, 3}, {0, 1, 1}, {0, 3, 3}},
         {{0, 1}, {1, 1}},
         {{0, 0}, {0, 3}},
         50},
        {"a clouded group takes only its own code",
         {{0, 0, 1}, {0, 1, 21}, {0, 2, 4}, {0, 3, 21}},
         {{0, 1}, {0, 2}, {1, 1}},
         {{0, 0}, {0, 3}},
         100},
        {"any code groups, shells too",
         {{0, 0, 4}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, 4, 4}},
         {{0, 1}, {0, 2}, {0, 3}, {1, 1}},
         {{0, 0}, {0, 4}},
         150},
    };
    for (const LandingCase& c : cases) {
        ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr) << c.name;
        for (const auto& cell : c.board) put(cell[0], cell[1], cell[2]);
        put(1, 1, Paopao_Caihong);
        // The score is compared as a difference, so points from an earlier case can't count.
        const int before = score();
        layer->checkCaihongAll(1, 1);
        EXPECT_EQ(score() - before, c.points) << c.name;
        for (const auto& cell : c.gone) {
            EXPECT_TRUE(empty(cell[0], cell[1]))
                << c.name << " (" << cell[0] << ", " << cell[1] << ")";
        }
        for (const auto& cell : c.kept) {
            EXPECT_FALSE(empty(cell[0], cell[1]))
                << c.name << " (" << cell[0] << ", " << cell[1] << ")";
        }
        EXPECT_TRUE(layer->getPaopaoCaihongArray().empty()) << c.name;
        // One burst per landing, however many groups it takes.
        EXPECT_EQ(effects("caihong_bomb").size(), 1u) << c.name;
    }
}

TEST_F(GameLayerCaihongTest, ALightningBubbleBesideTheLandingGoesOffAndScoresNothingHere) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    // The green in (0, 0) is no neighbour of (1, 1), so the lightning bubble is the only one the
    // landing reaches.
    putAll({{0, 1, Paopao_Shandian}, {0, 0, Paopao_Lv}});
    put(1, 1, Paopao_Caihong);
    const int before = score();
    layer->checkCaihongAll(1, 1);
    EXPECT_EQ(score(), before);
    // It is only marked as going off; the landing neither empties its cell nor gives points for
    // it.
    ASSERT_FALSE(empty(0, 1));
    EXPECT_TRUE(layer->m_paopaoBoard[0][1]->getIsShandianBomb());
    EXPECT_EQ(effects("flash_ball").size(), 1u);
}

TEST_F(GameLayerCaihongTest, WhatNoLongerHangsFallsAfterTheLanding) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    // (2, 1) hangs only from the blue in (1, 0) and the landing cell.
    putAll({{0, 0, Paopao_Lv}, {0, 1, Paopao_Hong}, {1, 0, Paopao_Lan}, {2, 1, Paopao_Zi}});
    put(1, 1, Paopao_Caihong);
    layer->checkCaihongAll(1, 1);
    EXPECT_TRUE(empty(2, 1));
    // The landing takes (0, 1) and (1, 0) and empties (1, 1), which leaves (2, 1) without support.
    // The green stays because row 0 needs none.
    EXPECT_FALSE(empty(0, 0));
}

TEST_F(GameLayerCaihongTest, ALandingNeverGathersItself) {
    ASSERT_NE(openEmpty(GAME_MODE_PET), nullptr);
    // A rainbow code already on the board next to the landing one.
    putAll({{0, 0, Paopao_Lv}, {0, 1, Paopao_Caihong}});
    put(1, 1, Paopao_Caihong);
    const int before = score();
    layer->checkCaihongAll(1, 1);
    // Both bubbles have the same code and touch, but only the one in (0, 1) scores; counting the
    // landed one as part of its group would give 100.
    EXPECT_EQ(score() - before, 50);
    EXPECT_TRUE(empty(0, 1));
    EXPECT_TRUE(empty(1, 1));
}

}  // namespace
