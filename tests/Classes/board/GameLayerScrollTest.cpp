/*
 * Checks how the bubble layer scrolls so that nine rows stay in play. m_moveRowNum counts the rows
 * scrolled so far and changes when a step starts, while m_isMovePaopaoLayer stays true until the
 * chain of steps ends. Tall boards move up from the intro on; later changes to the rows are
 * noticed by updataAll, which playEveryFrame schedules. Running effects and burst waves hold the
 * chain between two steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// A scroll step is 0.3 s: 18 frames.
constexpr int STEP_FRAMES = 18;

class GameLayerScrollTest : public BoardFixture {
protected:
    // A level of `rows` full-width rows; the intro's first scroll check has run.
    GameLayer* openRows(int rows, int mode = GAME_MODE_STAR) {
        // Odd rows hold ten bubbles: their last column lies off the board.
        std::vector<std::string> lines;
        for (int row = 0; row < rows; ++row) {
            lines.push_back(row % 2 == 0 ? "1,2,3,4,5,1,2,3,4,5,1" : "1,2,3,4,5,1,2,3,4,5,0");
        }
        writeLevel(6, lines);
        return openLevel(6, mode);
    }

    // Runs updataAll under the layer's own key without calling startGame, so the scroll check
    // works while no bubble is loaded in the launcher.
    void playEveryFrame() {
        GameLayer* board = layer;
        board->schedule([board](float dt) { board->updataAll(dt); }, GameLayer::UPDATA_ALL_KEY);
    }

    void clearRow(int row) {
        // The loop variable is a reference, so the null goes into the board itself. Without it the
        // array would keep pointing at bubbles that have left the layer.
        for (PaopaoBig*& cell : layer->m_paopaoBoard[row]) {
            if (cell) cell->removeFromParent();
            cell = nullptr;
        }
    }

    float layerY() const { return layer->m_paopaoLayer->getPositionY(); }
};

TEST_F(GameLayerScrollTest, ATallBoardScrollsUpRowByRowUntilNineRowsAreInPlay) {
    GameLayer* board = openRows(15);
    const float pitch = GameLayer::getPaopaoRowPitch();
    // The first step started with the intro, before the first frame.
    EXPECT_EQ(board->m_moveRowNum, 1);
    EXPECT_TRUE(board->m_isMovePaopaoLayer);
    step(STEP_FRAMES - 1);
    EXPECT_EQ(board->m_moveRowNum, 1);
    EXPECT_LT(layerY(), pitch);
    // Frame 18 ends the first step exactly one pitch up and starts the second, so the count turns
    // to 2 in the same frame.
    step(1);
    EXPECT_FLOAT_EQ(layerY(), pitch);
    EXPECT_EQ(board->m_moveRowNum, 2);

    // After 90 frames the sixth step has just started, so the count is already 6 though the layer
    // has risen only five pitches. It comes to rest at frame 108, with 15 - 6 = 9 rows in play.
    step(4 * STEP_FRAMES);
    EXPECT_EQ(board->m_moveRowNum, 6);
    EXPECT_TRUE(board->m_isMovePaopaoLayer);
    step(STEP_FRAMES - 1);
    EXPECT_TRUE(board->m_isMovePaopaoLayer);
    step(1);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 6);
    EXPECT_EQ(board->paopaoRowNum(), 15);
    EXPECT_FLOAT_EQ(layerY(), 6 * pitch);
    step(60);
    EXPECT_EQ(board->m_moveRowNum, 6);
}

TEST_F(GameLayerScrollTest, ATallScreenScrollsTheSameRows) {
    setTallScreen();
    GameLayer* board = openRows(15);
    step(6 * STEP_FRAMES);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 6);
    EXPECT_FLOAT_EQ(layerY(), 6 * GameLayer::getPaopaoRowPitch());
    // The final 6 is the one point that each of the six scrolled rows loses.
    EXPECT_NEAR(board->getActuralPoint(6, 0).y, 1040 - 81 - 6, 1e-3);
}

TEST_F(GameLayerScrollTest, AScrolledRowSitsOnePointLowerPerRow) {
    GameLayer* board = openRows(15);
    const engine::Vec2 topAtStart = board->getActuralPoint(0, 3);
    step(6 * STEP_FRAMES);
    ASSERT_EQ(board->m_moveRowNum, 6);
    const engine::Vec2 row6 = board->getActuralPoint(6, 3);
    // Row 6 ends six points below where row 0 started, so a step lifts the layer one point less
    // than the distance between two rows.
    EXPECT_NEAR(row6.y, topAtStart.y - 6, 1e-3);
    EXPECT_FLOAT_EQ(row6.x, topAtStart.x);
}

struct DownCase {
    int rows;
    // Steps the intro makes before resting, which is rows - 9: 15 rows give 6.
    int scrolledBefore;
    int rowsCleared;
    int steps;
    int scrolledAfter;
};

TEST_F(GameLayerScrollTest, EmptiedRowsBringTheBoardBackDown) {
    const std::vector<DownCase> cases = {
        {15, 6, 2, 2, 4},  // d 9 -> 7: two steps back to 9
        {10, 1, 2, 1, 0},  // only one row scrolled: one step, d stays 8
        {12, 3, 5, 3, 0},
    };
    for (const DownCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.rowsCleared) +
                     " cleared");
        GameLayer* board = openRows(c.rows);
        step(c.scrolledBefore * STEP_FRAMES);
        ASSERT_EQ(board->m_moveRowNum, c.scrolledBefore);
        ASSERT_FALSE(board->m_isMovePaopaoLayer);
        // Rows are cleared from the lowest upwards, because the lowest row left decides how far
        // the board comes back. In the last case 12 - 5 = 7 rows remain, fewer than nine, so all
        // three scrolled rows return and the count stops at 0.
        for (int i = 0; i < c.rowsCleared; ++i) clearRow(c.rows - 1 - i);
        playEveryFrame();
        // One frame is enough for updataAll to start the first step down, and the count drops at
        // that start, before the layer has arrived.
        step(1);
        EXPECT_EQ(board->m_moveRowNum, c.scrolledBefore - 1);
        step(c.steps * STEP_FRAMES);
        EXPECT_FALSE(board->m_isMovePaopaoLayer);
        EXPECT_EQ(board->m_moveRowNum, c.scrolledAfter);
        EXPECT_FLOAT_EQ(layerY(), c.scrolledAfter * GameLayer::getPaopaoRowPitch());
    }
}

TEST_F(GameLayerScrollTest, ANewLowestRowScrollsUpOnceTheBoardIsAtRest) {
    GameLayer* board = openRows(9);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    playEveryFrame();
    step(5);
    EXPECT_EQ(board->m_moveRowNum, 0);
    // Row index 9 is the tenth row. Ten rows are one more than the nine in play, so exactly one
    // step up must follow.
    put(9, 4, 2);
    step(1);
    EXPECT_EQ(board->m_moveRowNum, 1);
    step(STEP_FRAMES);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 1);
}

TEST_F(GameLayerScrollTest, AWheelBoardNeverScrolls) {
    GameLayer* board = openRows(15, GAME_MODE_WHEEL);
    playEveryFrame();
    step(120);
    EXPECT_EQ(board->m_moveRowNum, 0);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_paopaoLayer->getPosition(), engine::Vec2(0, 0));
}

TEST_F(GameLayerScrollTest, AnEffectThatStartsDuringAStepHoldsTheChain) {
    GameLayer* board = openRows(15);
    playEveryFrame();
    // The first step is done and the second is two frames in, so the effect added below arrives in
    // the middle of a step. That step still finishes, but no third one follows.
    step(STEP_FRAMES + 2);
    ASSERT_EQ(board->m_moveRowNum, 2);
    board->getMovePaopaoLayerCondition().emplace_back(engine::Node::create());
    step(STEP_FRAMES);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 2);
    step(30);
    EXPECT_EQ(board->m_moveRowNum, 2);

    // Once the effect ends the per-frame check goes on with the next step.
    board->getMovePaopaoLayerCondition().clear();
    step(1);
    EXPECT_TRUE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 3);

    // A burst wave holds it the same way.
    step(STEP_FRAMES - 3);
    board->getPaopaoTheSameArray().emplace_back(board->m_paopaoBoard[0][0]);
    step(3);
    EXPECT_FALSE(board->m_isMovePaopaoLayer);
    EXPECT_EQ(board->m_moveRowNum, 3);
}

}  // namespace
