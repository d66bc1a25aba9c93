/*
 * Checks where the board puts its cells and which cells it calls neighbours, against numbers
 * worked out by hand. Tests that need a board open an empty level through the shared fixture. The
 * neighbour lists are compared with a table, then checked for symmetry, and at last held against
 * the distances between cell centres, so both descriptions of the grid have to agree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/GameLayer.h"
#include "shell/GameData.h"
#include "tests/Classes/board/BoardFixture.h"

namespace {

using boardtest::BoardFixture;

class GameLayerGridTest : public BoardFixture {
protected:
    // The single entry 0 leaves no bubble on the board, as the count of 0 occupied rows further
    // down confirms.
    GameLayer* openEmptyLevel() {
        writeLevel(1, {"0"});
        return openLevel(1, GAME_MODE_PET);
    }
};

// With D = 42 (the colour picture), h = sqrt(42^2 - 21^2), margin 4.
const float D = 42;
// About 36.37, the height at which circles of 42 still touch when each row is shifted by half a
// bubble.
const float H_PITCH = static_cast<float>(std::sqrt(42.0 * 42.0 - 21.0 * 21.0));

TEST_F(GameLayerGridTest, PitchFollowsTheColourPicture) {
    EXPECT_FLOAT_EQ(GameLayer::getPaopaoDiameter(), D);
    EXPECT_FLOAT_EQ(GameLayer::getPaopaoRowPitch(), H_PITCH);
}

struct CentreCase {
    int row;
    int col;
    float x;
    float yBelowTop;  // window height minus y
};

TEST_F(GameLayerGridTest, CellCentresHangFromTheTopOfTheWindowAtBothHeights) {
    // In an even row x = 42 * col + 21 + 4 + col, and an odd row adds 21 more, so (2, 3) gives 126
    // + 21 + 4 + 3 = 154. The depth is 21 + row * H_PITCH + 60 + row, which puts rows H_PITCH + 1
    // apart and makes the last term 67 for row 7.
    const std::vector<CentreCase> cases = {
        {0, 0, 25, 81},
        {1, 0, 46, 21 + H_PITCH + 61},
        {0, 10, 455, 81},
        {1, 9, 9 * 42 + 42 + 4 + 9, 21 + H_PITCH + 61},
        {2, 3, 21 + 126 + 4 + 3, 21 + 2 * H_PITCH + 62},
        {7, 5, 5 * 42 + 42 + 4 + 5, 21 + 7 * H_PITCH + 67},
        {99, 0, 46, 21 + 99 * H_PITCH + 159},
        // Any integers are accepted.
        {-1, 0, 46, 21 - H_PITCH + 59},
    };
    for (bool tall : {false, true}) {
        // The screen size has to be set before the level opens. It is not set back, so the normal
        // height comes first.
        if (tall) setTallScreen();
        const float height = tall ? 1040 : 800;
        GameLayer* board = openEmptyLevel();
        ASSERT_NE(board, nullptr);
        for (const CentreCase& c : cases) {
            const engine::Vec2 p = board->getPointByRowAndCol(c.row, c.col);
            EXPECT_FLOAT_EQ(p.x, c.x) << c.row << "," << c.col << " tall " << tall;
            EXPECT_NEAR(p.y, height - c.yBelowTop, 1e-3) << c.row << "," << c.col;
            // Before any scroll or turn the screen point is the same.
            EXPECT_EQ(board->getActuralPoint(c.row, c.col), p);
        }
    }
    // The last cell of an even row ends 4 points from the right edge.
    EXPECT_FLOAT_EQ(layer->getPointByRowAndCol(0, 10).x, 480 - 4 - 21);
}

TEST_F(GameLayerGridTest, ScreenPointsFollowTheBubbleLayer) {
    GameLayer* board = openEmptyLevel();
    const engine::Vec2 start = board->getPointByRowAndCol(3, 4);
    // Moving the layer shifts the screen point by the same amount, while the grid point stays tied
    // to the cell.
    board->m_paopaoLayer->setPosition(0, 2 * H_PITCH);
    EXPECT_NEAR(board->getActuralPoint(3, 4).y, start.y + 2 * H_PITCH, 1e-3);
    EXPECT_FLOAT_EQ(board->getActuralPoint(3, 4).x, start.x);
    EXPECT_EQ(board->getPointByRowAndCol(3, 4), start);

    // A half turn about the layer's middle mirrors the point through it.
    board->m_paopaoLayer->setPosition(0, 0);
    board->m_paopaoLayer->setRotation(180);
    const engine::Vec2 turned = board->getActuralPoint(3, 4);
    EXPECT_NEAR(turned.x, 480 - start.x, 1e-3);
    EXPECT_NEAR(turned.y, 800 - start.y, 1e-3);
}

TEST_F(GameLayerGridTest, OccupiedRowsAreCountedNotIndexed) {
    GameLayer* board = openEmptyLevel();
    EXPECT_EQ(board->getPaopaoRow(), 0);
    put(7, 3, 1);
    EXPECT_EQ(board->getPaopaoRow(), 1);
    put(7, 4, 2);
    EXPECT_EQ(board->getPaopaoRow(), 1);
    // With row 7 already filled, rows 0 to 3 and row 99 make 1 + 4 + 1 = 6.
    for (int row = 0; row < 4; ++row) put(row, 0, 3);
    put(99, 10, 4);
    EXPECT_EQ(board->getPaopaoRow(), 6);
}

struct NeighbourCase {
    int row;
    int col;
    std::vector<BoardCell> cells;
};

TEST_F(GameLayerGridTest, NeighboursFollowTheRowsShift) {
    // The order is part of the check: left, right, the pair above, the pair below. An even row
    // meets columns col - 1 and col in the rows beside it, an odd row col and col + 1. Cells off
    // the board are left out and the rest close up.
    const std::vector<NeighbourCase> cases = {
        {4, 5, {{4, 4}, {4, 6}, {3, 4}, {3, 5}, {5, 4}, {5, 5}}},
        {3, 5, {{3, 4}, {3, 6}, {2, 5}, {2, 6}, {4, 5}, {4, 6}}},
        {0, 0, {{0, 1}, {1, 0}}},
        {0, 10, {{0, 9}, {1, 9}}},
        {2, 10, {{2, 9}, {1, 9}, {3, 9}}},
        {1, 9, {{1, 8}, {0, 9}, {0, 10}, {2, 9}, {2, 10}}},
        {1, 0, {{1, 1}, {0, 0}, {0, 1}, {2, 0}, {2, 1}}},
        {99, 4, {{99, 3}, {99, 5}, {98, 4}, {98, 5}}},
        // Column 10 of an odd row is no cell and has no neighbours.
        {1, 10, {}},
        {100, 0, {}},
        {-1, 0, {}},
        {0, 11, {}},
    };
    for (const NeighbourCase& c : cases) {
        BoardCell out[6];
        const int count = GameLayer::getNeighbourCells(c.row, c.col, out);
        // Stops the test on a mismatch, because the loop below indexes c.cells up to count.
        ASSERT_EQ(count, static_cast<int>(c.cells.size())) << c.row << "," << c.col;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(out[i].row, c.cells[i].row) << c.row << "," << c.col << " #" << i;
            EXPECT_EQ(out[i].col, c.cells[i].col) << c.row << "," << c.col << " #" << i;
        }
    }
}

TEST_F(GameLayerGridTest, NeighbourhoodIsSymmetric) {
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            BoardCell out[6];
            const int count = GameLayer::getNeighbourCells(row, col, out);
            for (int i = 0; i < count; ++i) {
                BoardCell back[6];
                const int backCount = GameLayer::getNeighbourCells(out[i].row, out[i].col, back);
                const bool found = std::any_of(back, back + backCount, [&](const BoardCell& b) {
                    return b.row == row && b.col == col;
                });
                EXPECT_TRUE(found)
                    << row << "," << col << " -> " << out[i].row << "," << out[i].col;
            }
        }
    }
}

TEST_F(GameLayerGridTest, NeighboursTouchAndNothingElseDoes) {
    // Centres of neighbours are D + 1 apart at most; other cells are further.
    GameLayer* board = openEmptyLevel();
    for (int row = 1; row < 6; ++row) {
        for (int col = 0; col < 11; ++col) {
            if (!GameLayer::isBoardCell(row, col)) continue;
            BoardCell out[6];
            const int count = GameLayer::getNeighbourCells(row, col, out);
            const engine::Vec2 p = board->getPointByRowAndCol(row, col);
            for (int r = row - 2; r <= row + 2; ++r) {
                for (int c = 0; c < 11; ++c) {
                    // For row 1 the scan starts at row -1, so positions that are no cell are
                    // skipped along with the cell itself.
                    if (!GameLayer::isBoardCell(r, c) || (r == row && c == col)) continue;
                    const bool listed = std::any_of(out, out + count, [&](const BoardCell& b) {
                        return b.row == r && b.col == c;
                    });
                    const float distance = p.getDistance(board->getPointByRowAndCol(r, c));
                    // Neighbours in one row are 43 apart, those in the next rows sqrt(21^2 +
                    // 37.37^2) = 42.9 or sqrt(22^2 + 37.37^2) = 43.4. The next nearest centres are
                    // over 74 away, so a limit of 44 parts the two groups.
                    EXPECT_EQ(listed, distance < D + 2)
                        << row << "," << col << " / " << r << "," << c;
                }
            }
        }
    }
}

}  // namespace
