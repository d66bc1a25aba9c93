/*
 * Checks what follows a landing: land() puts the shot in the grid, sets the goal cell and calls
 * checkRemovePaopao, which has no arguments and starts from that cell. A group of three or more
 * leaves the grid at once, while its bubbles stay on screen and pop in a wave timed by step().
 * Score is added as a bubble pops, and the run count grows as it leaves one wave step later. These
 * numbers live in the shared GameData, so openEmpty resets the game score for the board it opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// One wave step: 0.05 s.
constexpr int STEP_FRAMES = 3;

class GameLayerMatchTest : public BoardFixture {
protected:
    GameLayer* openEmpty(int mode = GAME_MODE_PET) {
        writeLevel(3, {"1"});
        GameLayer* board = openLevel(3, mode);
        // A goal far off: play goes on.
        GameData::shareGameData()->setStageGoal(99);
        clearBoard();
        GameData* data = GameData::shareGameData();
        data->setTotalScore(100000);
        data->setGameScore(0);
        return board;
    }

    // Lands a bubble of `type` in (row, col) as the shot and runs the match.
    PaopaoBig* land(int row, int col, int type) {
        PaopaoBig* shot = put(row, col, type);
        layer->rowGoal = row;
        layer->colGoal = col;
        layer->checkRemovePaopao();
        return shot;
    }

    // Popped bubbles may be freed when they leave, so callers retain() the ones they ask about.
    static bool onLayer(PaopaoBig* bubble) { return bubble->getParent() != nullptr; }
};

TEST_F(GameLayerMatchTest, AGroupOfTwoIsAMissThatResetsTheCountsAndLeavesTheBoard) {
    GameLayer* board = openEmpty();
    GameData* data = GameData::shareGameData();
    data->setLianjiNum(3);
    data->setLianxuNum(7);
    PaopaoBig* other = put(0, 4, Paopao_Hong);
    PaopaoBig* shot = land(0, 5, Paopao_Hong);
    // The group size stays readable after a miss, although the group array and the marks are
    // cleared.
    EXPECT_EQ(board->sameNum(), 2);
    EXPECT_TRUE(board->getPaopaoTheSameArray().empty());
    EXPECT_FALSE(other->getIsSame());
    EXPECT_FALSE(shot->getIsSame());
    EXPECT_EQ(board->m_paopaoBoard[0][4], other);
    EXPECT_EQ(board->m_paopaoBoard[0][5], shot);
    EXPECT_EQ(data->getLianjiNum(), 0);
    EXPECT_EQ(data->getLianxuNum(), 0);
    EXPECT_EQ(data->getGameScore(), 0);
}

// If the two types counted as one, the shot between its neighbours would complete a group of
// three.
TEST_F(GameLayerMatchTest, TypesAreComparedExactly) {
    GameLayer* board = openEmpty();
    put(0, 4, Paopao_YunHong);
    put(0, 6, Paopao_YunHong);
    land(0, 5, Paopao_Hong);
    EXPECT_EQ(board->sameNum(), 1);
    EXPECT_NE(board->m_paopaoBoard[0][4], nullptr);
    EXPECT_NE(board->m_paopaoBoard[0][5], nullptr);
}

TEST_F(GameLayerMatchTest, ALineOfThreePopsRingByRingAndScoresAsItPops) {
    GameLayer* board = openEmpty();
    GameData* data = GameData::shareGameData();
    PaopaoBig* second = put(0, 6, Paopao_Lan);
    PaopaoBig* third = put(0, 7, Paopao_Lan);
    second->retain();
    third->retain();
    PaopaoBig* shot = land(0, 5, Paopao_Lan);
    shot->retain();

    EXPECT_EQ(board->sameNum(), 3);
    EXPECT_EQ(data->getLianjiNum(), 1);
    // The index is the wave step in which a bubble pops, two steps for each ring: the shot 0, its
    // neighbour 2, the next 4. Each one leaves a step after its pop, at steps 1, 3 and 5.
    EXPECT_EQ(second->getRemoveIndex(), 2);
    EXPECT_EQ(third->getRemoveIndex(), 4);
    // The cells are free at once, before the bubbles have gone from the screen.
    for (int col : {5, 6, 7}) EXPECT_EQ(board->m_paopaoBoard[0][col], nullptr);
    // Step 0 runs at once: the shot scores now.
    EXPECT_EQ(data->getGameScore(), 10);
    EXPECT_EQ(soundPlays(6), 1);
    EXPECT_NE(board->getChildByTag(GAME_LAYER_BURST_TAG), nullptr);

    step(STEP_FRAMES);
    EXPECT_FALSE(onLayer(shot));
    EXPECT_EQ(data->getLianxuNum(), 1);
    EXPECT_EQ(data->getGameScore(), 10);
    EXPECT_EQ(soundPlays(6), 2);
    step(STEP_FRAMES);
    EXPECT_EQ(data->getGameScore(), 20);
    EXPECT_TRUE(onLayer(second));
    step(STEP_FRAMES);
    EXPECT_FALSE(onLayer(second));
    step(STEP_FRAMES);
    EXPECT_EQ(data->getGameScore(), 30);
    step(STEP_FRAMES);
    EXPECT_FALSE(onLayer(third));
    EXPECT_TRUE(board->getPaopaoTheSameArray().empty());
    EXPECT_EQ(data->getLianxuNum(), 3);
    step(STEP_FRAMES * 3);
    EXPECT_TRUE(board->burstWaves().empty());
    shot->release();
    second->release();
    third->release();
}

TEST_F(GameLayerMatchTest, TheWaveEndsWithThePraiseOfItsGroupSize) {
    struct Case {
        int size;
        int sound;
    };
    const Case cases[] = {{3, 0}, {4, 31}, {9, 36}, {11, 37}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "group of " << c.size);
        GameLayer* board = openEmpty();
        for (int col = 1; col < c.size; ++col) put(0, col, Paopao_Zi);
        land(0, 0, Paopao_Zi);
        EXPECT_EQ(board->sameNum(), c.size);
        // Play counts run on from case to case, so the praises already heard are subtracted. Size
        // 38 makes 37 a valid index.
        int before[38] = {};
        for (int praise = 31; praise <= 37; ++praise) before[praise] = soundPlays(praise);
        // The longest wave, 11 in a line, pops its last bubble at step 20, so 40 steps let it
        // finish.
        step(STEP_FRAMES * 40);
        EXPECT_TRUE(board->burstWaves().empty());
        for (int praise = 31; praise <= 37; ++praise) {
            EXPECT_EQ(soundPlays(praise) - before[praise], praise == c.sound ? 1 : 0) << praise;
        }
    }
}

TEST_F(GameLayerMatchTest, OverlappingWavesEachPopScoreAndLeave) {
    GameLayer* board = openEmpty();
    GameData* data = GameData::shareGameData();
    std::vector<PaopaoBig*> all;
    for (int col : {1, 2, 3, 4}) all.push_back(put(0, col, Paopao_Hong));
    for (int col : {6, 7, 8}) all.push_back(put(0, col, Paopao_Lan));
    for (PaopaoBig* bubble : all) bubble->retain();
    all.push_back(land(0, 0, Paopao_Hong));
    all.back()->retain();
    step(STEP_FRAMES);
    // A second match while the first still pops, then a miss.
    all.push_back(land(0, 9, Paopao_Lan));
    all.back()->retain();
    step(1);
    // This miss resets the combo count while both waves still run; the final score shows that the
    // waves keep the rate they started with.
    land(0, 5, Paopao_Huang);

    step(STEP_FRAMES * 40);
    for (PaopaoBig* bubble : all) {
        EXPECT_EQ(bubble->getParent(), nullptr);
        bubble->release();
    }
    EXPECT_TRUE(board->getPaopaoTheSameArray().empty());
    EXPECT_TRUE(board->burstWaves().empty());
    // 5 red at combo 1, then 4 blue at combo 2.
    EXPECT_EQ(data->getGameScore(), 5 * 10 + 4 * 15);
}

TEST_F(GameLayerMatchTest, InAStarLevelATopRowBubbleFreesItsStarAsItLeaves) {
    GameLayer* board = openEmpty(GAME_MODE_STAR);
    board->getXingxingArray().clear();
    put(1, 4, Paopao_Lv);
    put(2, 4, Paopao_Lv);
    land(0, 4, Paopao_Lv);
    // The shot pops at once and leaves one step later; the others are not in row 0.
    step(STEP_FRAMES - 1);
    // Just before the first step ends the shot has popped but not left, so there is no star yet.
    EXPECT_TRUE(board->getXingxingArray().empty());
    step(1);
    EXPECT_EQ(board->getXingxingArray().size(), 1u);
    step(STEP_FRAMES * 10);
    // The bubbles from rows 1 and 2 have left too, without adding a star.
    EXPECT_EQ(board->getXingxingArray().size(), 1u);
}

// 19 is below the threshold and 20 reaches it. Sound 2 marks only the change, so 25 stays silent,
// and 0 switches frenzy off.
TEST_F(GameLayerMatchTest, TheRunSwitchesFrenzyAtTwenty) {
    openEmpty();
    GameData* data = GameData::shareGameData();
    layer->setPaopaoLianxuNum(19);
    EXPECT_FALSE(data->getIsKuangre());
    layer->setPaopaoLianxuNum(20);
    EXPECT_TRUE(data->getIsKuangre());
    EXPECT_EQ(soundPlays(2), 1);
    layer->setPaopaoLianxuNum(25);
    EXPECT_EQ(soundPlays(2), 1);
    EXPECT_EQ(data->getLianxuNum(), 25);
    layer->setPaopaoLianxuNum(0);
    EXPECT_FALSE(data->getIsKuangre());
    EXPECT_EQ(data->getLianxuNum(), 0);
}

TEST_F(GameLayerMatchTest, TakingABubbleOffTheBoardIgnoresEmptyAndOutsideCells) {
    GameLayer* board = openEmpty();
    PaopaoBig* bubble = put(3, 3, Paopao_Hong);
    // Keeps the bubble alive for the getParent check after the board has let it go.
    bubble->retain();
    // An empty cell, then a row before the first, a column past the end of row 1 and a row past
    // the last: none may touch the grid.
    board->removePaopaoFromPaopaoLayer(3, 4);
    board->removePaopaoFromPaopaoLayer(-1, 0);
    board->removePaopaoFromPaopaoLayer(1, 10);
    board->removePaopaoFromPaopaoLayer(100, 0);
    EXPECT_EQ(board->m_paopaoBoard[3][3], bubble);
    board->removePaopaoFromPaopaoLayer(3, 3);
    EXPECT_EQ(board->m_paopaoBoard[3][3], nullptr);
    EXPECT_EQ(bubble->getParent(), nullptr);
    bubble->release();
}

}  // namespace
