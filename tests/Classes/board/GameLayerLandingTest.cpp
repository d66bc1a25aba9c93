/*
 * Places shots in flight by hand, calls checkCollidePaopao on them and checks which cell they end
 * up in; the last test instead calls collideMove and follows the neighbours it nudges. A test
 * opens an emptied level, fills cells with put() and adds the shot with flying() before it asks
 * for the collision. Landing moves a shot from the board node to m_paopaoLayer and records it in
 * the grid, while a shot still in flight keeps the board as its parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"
#include "board/Xingxing.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

// 0.15 s out, 0.15 s back.
constexpr int NUDGE_FRAMES = 9;

class GameLayerLandingTest : public BoardFixture {
protected:
    GameLayer* openEmpty(int mode) {
        writeLevel(3, {"1"});
        GameLayer* board = openLevel(3, mode);
        // A goal far off: play goes on.
        GameData::shareGameData()->setStageGoal(99);
        clearBoard();
        return board;
    }

    // Builds the state a fired shot is in: PAOPAO_STATE_FASHE, a child of the board itself and an
    // entry in the role array. With the default zero speed the position alone decides the
    // collision; tests that need a step pass one.
    PaopaoBig* flying(int type, engine::Vec2 position, engine::Vec2 speed = {0, 0}) {
        PaopaoBig* shot = PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
        shot->setPaopaoState(PAOPAO_STATE_FASHE);
        shot->setPosition(position);
        shot->m_vx = speed.x;
        shot->m_vy = speed.y;
        layer->addChild(shot, GAME_LAYER_PAOPAO_Z);
        layer->getPaopaoRoleArray().emplace_back(shot);
        return shot;
    }

    // Centre distance used to place a shot relative to a bubble, 8 points less than a full
    // diameter, so two bubbles may overlap a little before they count as touching.
    float reach() const { return GameLayer::getPaopaoDiameter() - 8; }

    // A landing is recorded in several places that must agree: the goal fields, the grid entry,
    // the parent node, the bubble's own state, row and column, and the log line.
    void expectLanded(PaopaoBig* shot, int row, int col) {
        EXPECT_EQ(layer->rowGoal, row);
        EXPECT_EQ(layer->colGoal, col);
        EXPECT_EQ(layer->m_paopaoBoard[row][col], shot);
        EXPECT_EQ(shot->getParent(), layer->m_paopaoLayer);
        EXPECT_EQ(shot->m_state, PAOPAO_STATE_LANDED);
        EXPECT_EQ(shot->m_row, row);
        EXPECT_EQ(shot->m_col, col);
        EXPECT_TRUE(log.contains("到达位置：rowGoal=" + std::to_string(row) +
                                 ", colGoal=" + std::to_string(col)));
    }
};

TEST_F(GameLayerLandingTest, AShotAtTheTopRowsHeightTakesTheNearestTopCellLeftOnATie) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    const engine::Vec2 left = board->getActuralPoint(0, 3);
    const engine::Vec2 right = board->getActuralPoint(0, 4);
    // Exactly halfway between the centres of columns 3 and 4, so both are equally near and the
    // left one has to win.
    PaopaoBig* shot = flying(Paopao_Hong, {(left.x + right.x) / 2, left.y});
    ASSERT_TRUE(board->checkCollidePaopao(shot));
    expectLanded(shot, 0, 3);
    EXPECT_EQ(shot->getPosition(), board->getPointByRowAndCol(0, 3));
    EXPECT_EQ(soundPlays(8), 1);
}

TEST_F(GameLayerLandingTest, OnATallScreenTheSnapFollowsTheTopRowsHeight) {
    setTallScreen();
    GameLayer* board = openEmpty(GAME_MODE_STAR);
    const engine::Vec2 cell = board->getActuralPoint(0, 7);
    EXPECT_GT(cell.y, 800);
    // One point under the top row's height is still free flight; at the height itself the shot
    // snaps, even 5 points off the column's centre.
    EXPECT_FALSE(board->checkCollidePaopao(flying(Paopao_Hong, {cell.x, cell.y - 1})));
    PaopaoBig* shot = flying(Paopao_Hong, {cell.x + 5, cell.y});
    ASSERT_TRUE(board->checkCollidePaopao(shot));
    expectLanded(shot, 0, 7);
}

TEST_F(GameLayerLandingTest, ATopRowSnapIntoATakenCellSitsBesideThatBubble) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    PaopaoBig* occupant = put(0, 3, Paopao_Lan);
    const engine::Vec2 cell = board->getActuralPoint(0, 3);
    // Ten points left of the taken cell's centre, column 3 is still the nearest, so the snap meets
    // the occupant and the shot goes to the left side, (0, 2).
    PaopaoBig* shot = flying(Paopao_Hong, {cell.x - 10, cell.y});
    ASSERT_TRUE(board->checkCollidePaopao(shot));
    EXPECT_EQ(board->m_paopaoBoard[0][3], occupant);
    expectLanded(shot, 0, 2);
}

TEST_F(GameLayerLandingTest, WheelModeNeverSnapsToTheTopRow) {
    GameLayer* board = openEmpty(GAME_MODE_WHEEL);
    const engine::Vec2 cell = board->getActuralPoint(0, 3);
    PaopaoBig* shot = flying(Paopao_Hong, {cell.x, cell.y + 5});
    EXPECT_FALSE(board->checkCollidePaopao(shot));
    EXPECT_EQ(shot->getParent(), board);
}

TEST_F(GameLayerLandingTest, TheLowestRowWithinReachIsHitAndTheLastQualifyingNeighbourWins) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    // (5, 4) and (6, 4) both within reach of the probe; row 6 wins.
    put(5, 4, Paopao_Lan);
    PaopaoBig* hit = put(6, 4, Paopao_Lan);
    const engine::Vec2 below = board->getActuralPoint(6, 4);
    // Straight below the hit cell of even row 6: down-left (7, 3) and down-right (7, 4) qualify.
    const engine::Vec2 downLeft = board->getActuralPoint(7, 3);
    const engine::Vec2 downRight = board->getActuralPoint(7, 4);
    // Equally far from (7, 3) and (7, 4), so distance cannot decide; the later candidate, (7, 4),
    // has to win.
    const engine::Vec2 start((downLeft.x + downRight.x) / 2, downLeft.y);
    // Half the height difference to row 6 as speed: one step would halve the gap and bring the
    // shot within reach of the hit bubble.
    PaopaoBig* shot = flying(Paopao_Hong, start, {0, (below.y - start.y) * 0.5f});
    ASSERT_TRUE(board->checkCollidePaopao(shot));
    expectLanded(shot, 7, 4);

    // The bump: 6 points towards the bubble it hit, and back.
    const engine::Vec2 home = shot->getPosition();
    step(NUDGE_FRAMES);
    const engine::Vec2 out = shot->getPosition();
    const engine::Vec2 toHit = hit->getPosition() - home;
    // The cross product of the shift and the direction to the hit bubble is near zero when the two
    // are parallel, which shows that the shot moves along the line joining the centres. The length
    // check then fixes the distance at 6.
    EXPECT_NEAR((out - home).x * toHit.y - (out - home).y * toHit.x, 0, 1);
    EXPECT_NEAR(std::hypot(out.x - home.x, out.y - home.y), 6, 0.01);
    step(NUDGE_FRAMES);
    EXPECT_EQ(shot->getPosition(), home);
}

// Speed is zero and the shot sits 3 points right of and 1 below the centre of (6, 4). The sideways
// offset makes the right neighbour (6, 5) the nearest free cell.
TEST_F(GameLayerLandingTest, AShotAlreadyOverlappingItsTargetTakesTheNearestFreeNeighbour) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    put(6, 4, Paopao_Lan);
    const engine::Vec2 hitPoint = board->getActuralPoint(6, 4);
    // Almost on top of the hit bubble, slightly right: no neighbour is within reach.
    PaopaoBig* shot = flying(Paopao_Hong, {hitPoint.x + 3, hitPoint.y - 1});
    ASSERT_TRUE(board->checkCollidePaopao(shot));
    EXPECT_NE(board->rowGoal * 100 + board->colGoal, 0);
    expectLanded(shot, 6, 5);
}

TEST_F(GameLayerLandingTest, AnEmptyShellStopsAShotLikeAnyBubble) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    PaopaoBig* shell = put(6, 4, Paopao_Kong);
    const engine::Vec2 hitPoint = board->getActuralPoint(6, 4);
    PaopaoBig* shot = flying(Paopao_Hong, {hitPoint.x + 3, hitPoint.y - 1});
    ASSERT_TRUE(board->checkCollidePaopao(shot));
    expectLanded(shot, 6, 5);
    EXPECT_EQ(board->m_paopaoBoard[6][4], shell);
}

TEST_F(GameLayerLandingTest, ABlackHoleTakesTheShotAndNothingLands) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    put(6, 4, Paopao_Heidong);
    // Marker values that the collision must leave alone; the cells below (6, 4) are in row 7, so a
    // landing there would overwrite them.
    board->rowGoal = 9;
    board->colGoal = 9;
    const engine::Vec2 hitPoint = board->getActuralPoint(6, 4);
    // Starts 10 points outside reach() and moves 12 up, so one step ends at reach() - 2 from the
    // hole: only a check that includes the speed finds it.
    PaopaoBig* shot = flying(Paopao_Hong, {hitPoint.x, hitPoint.y - reach() - 10}, {0, 12});
    EXPECT_FALSE(board->checkCollidePaopao(shot));
    EXPECT_EQ(board->rowGoal, 9);
    EXPECT_EQ(board->colGoal, 9);
    EXPECT_NE(shot->m_state, PAOPAO_STATE_LANDED);
    EXPECT_EQ(board->m_paopaoBoard[7][4], nullptr);
    EXPECT_EQ(board->m_paopaoBoard[7][3], nullptr);
}

TEST_F(GameLayerLandingTest, NothingWithinReachLeavesTheShotFlying) {
    GameLayer* board = openEmpty(GAME_MODE_PET);
    put(2, 2, Paopao_Lan);
    PaopaoBig* shot = flying(Paopao_Hong, {235, 300}, {0, 20});
    EXPECT_FALSE(board->checkCollidePaopao(shot));
    EXPECT_EQ(shot->getParent(), board);
    EXPECT_EQ(shot->m_state, PAOPAO_STATE_FASHE);
}

TEST_F(GameLayerLandingTest, ASnapIntoAStarsColumnTakesTheStarBackUnlessRainbow) {
    GameLayer* board = openEmpty(GAME_MODE_STAR);
    board->getXingxingArray().clear();
    // Two stars share column 3 and one is in column 5, so a snap can be seen to take every star of
    // its column and no other.
    for (int col : {3, 5, 3}) {
        const engine::Vec2 p = board->getPointByRowAndCol(0, col);
        Xingxing* star = Xingxing::create(p.x, p.y);
        ASSERT_NE(star, nullptr);
        star->setXingxingCol(col);
        board->getXingxingArray().emplace_back(star);
        board->m_paopaoLayer->addChild(star);
    }
    const engine::Vec2 cell = board->getActuralPoint(0, 5);
    // The rainbow lands in column 5 first and leaves all three stars, so the one there is still
    // available to survive the second shot.
    PaopaoBig* rainbow = flying(Paopao_Caihong, cell);
    ASSERT_TRUE(board->checkCollidePaopao(rainbow));
    EXPECT_EQ(board->getXingxingArray().size(), 3u);

    const engine::Vec2 other = board->getActuralPoint(0, 3);
    ASSERT_TRUE(board->checkCollidePaopao(flying(Paopao_Hong, other)));
    ASSERT_EQ(board->getXingxingArray().size(), 1u);
    EXPECT_EQ(dynamic_cast<Xingxing*>(board->getXingxingArray()[0].get())->getXingxingCol(), 5);
    EXPECT_EQ(soundPlays(7), 2);
}

// Which neighbours the ripple pushes, for a landing on an even and an odd row.
TEST_F(GameLayerLandingTest, TheRippleMovesTheFirstRingAndSecondRingCellsWithABubbleBetween) {
    // `filled` cells get a bubble and `moved` lists those that must shift; the rest must stay
    // still. In the first case (8, 6) lies behind (9, 5) and (10, 7) behind (10, 6), both empty,
    // so the push does not pass on to them.
    struct Case {
        int row, col;
        std::vector<BoardCell> filled;
        std::vector<BoardCell> moved;
    };
    const Case cases[] = {
        // Even row: a corner behind a first-ring bubble moves, one behind an empty cell does not.
        {10, 5, {{9, 4}, {8, 4}, {8, 6}, {10, 7}}, {{9, 4}, {8, 4}}},
        // An edge cell between two first-ring cells moves with either one filled.
        {10, 5, {{9, 5}, {8, 5}, {9, 6}}, {{9, 5}, {8, 5}, {9, 6}}},
        // Odd row: its upper neighbours are (R-1, C) and (R-1, C+1).
        {11, 5, {{10, 5}, {10, 6}, {9, 4}, {9, 6}, {11, 3}}, {{10, 5}, {10, 6}, {9, 4}, {9, 6}}},
        // The board's edges: nothing outside is looked at.
        {0, 0, {{0, 1}, {0, 2}, {1, 0}, {2, 0}}, {{0, 1}, {0, 2}, {1, 0}, {2, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "landing (" << c.row << ", " << c.col << ")");
        GameLayer* board = openEmpty(GAME_MODE_PET);
        PaopaoBig* landed = put(c.row, c.col, Paopao_Hong);
        std::vector<PaopaoBig*> bubbles;
        std::vector<engine::Vec2> starts;
        for (const BoardCell& cell : c.filled) {
            bubbles.push_back(put(cell.row, cell.col, Paopao_Lan));
            starts.push_back(bubbles.back()->getPosition());
        }
        board->collideMove(c.row, c.col);
        step(NUDGE_FRAMES);
        EXPECT_EQ(landed->getPosition(), board->getPointByRowAndCol(c.row, c.col));
        for (std::size_t i = 0; i < c.filled.size(); ++i) {
            const BoardCell& cell = c.filled[i];
            bool moves = false;
            for (const BoardCell& m : c.moved)
                moves = moves || (m.row == cell.row && m.col == cell.col);
            const engine::Vec2 d = bubbles[i]->getPosition() - starts[i];
            SCOPED_TRACE(testing::Message() << "cell (" << cell.row << ", " << cell.col << ")");
            EXPECT_NEAR(std::hypot(d.x, d.y), moves ? 6.0f : 0.0f, 0.01);
            if (moves) {
                // Outwards, along the line from the landed bubble.
                const engine::Vec2 away = starts[i] - landed->getPosition();
                // A positive dot product means the shift points away from the landed bubble; the
                // length alone would also accept a pull inwards.
                EXPECT_GT(d.x * away.x + d.y * away.y, 0);
            }
        }
        step(NUDGE_FRAMES);
        for (std::size_t i = 0; i < bubbles.size(); ++i) {
            EXPECT_EQ(bubbles[i]->getPosition(), starts[i]);
        }
    }
}

}  // namespace
