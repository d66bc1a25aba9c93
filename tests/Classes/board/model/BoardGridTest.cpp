/*
 * Checks the board's cell store, the offset-row geometry and the clamped score sums, mostly
 * through tables of cases. Even rows have eleven cells and odd rows ten, shifted half a bubble
 * right, and that rule decides which placements are refused, which cells touch and where centres
 * lie. The score tests stand apart and need no grid.
 */
#include "board/model/BoardGrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "board/model/BoardGeometry.h"
#include "board/model/ScoreMath.h"

namespace {

TEST(BoardGridTest, PlacesAndTakesOnlyRealCellsAndTypes) {
    struct Case {
        int row, col, type;
        bool placed;
    } cases[] = {
        {0, 0, Paopao_Hong, true},
        {0, 10, Paopao_Cat, true},
        {99, 0, Paopao_Huoyan, true},
        {1, 10, Paopao_Hong, false},  // column 10 of an odd row is no cell
        {-1, 0, Paopao_Hong, false},
        {100, 0, Paopao_Hong, false},
        {0, 11, Paopao_Hong, false},
        {0, 0, Paopao_Kong, true},  // an empty shell
        {0, 0, -3, false},
        {0, 0, PAOPAO_CODE_MAX + 1, false},
    };
    for (const Case& c : cases) {
        // A fresh grid for each case keeps an earlier bubble out of (0, 0).
        BoardGrid grid;
        EXPECT_EQ(grid.place(c.row, c.col, c.type), c.placed) << c.row << "," << c.col;
        EXPECT_EQ(grid.isOccupied(c.row, c.col), c.placed);
        // A place that is no cell is neither occupied nor empty: (1, 10) gives false for both,
        // while (0, 0) with a refused type stays empty.
        EXPECT_EQ(grid.isEmptyCell(c.row, c.col), !c.placed && BoardGeometry::isCell(c.row, c.col));
        EXPECT_EQ(grid.typeAt(c.row, c.col), c.placed ? c.type : 0);
        EXPECT_EQ(grid.take(c.row, c.col), c.placed ? c.type : 0);
        EXPECT_FALSE(grid.isOccupied(c.row, c.col));
    }
}

TEST(BoardGridTest, CountsRowsHoldingABubble) {
    BoardGrid grid;
    EXPECT_EQ(grid.occupiedRows(), 0);
    grid.place(0, 3, Paopao_Hong);
    grid.place(0, 4, Paopao_Hong);
    grid.place(7, 9, Paopao_Lan);
    grid.place(98, 10, Paopao_Lv);
    // The shell counts as a bubble, and row 0 counts once for its two: rows 0, 7, 50 and 98 make
    // four.
    grid.place(50, 0, Paopao_Kong);
    EXPECT_EQ(grid.occupiedRows(), 4);
    grid.clear();
    EXPECT_EQ(grid.occupiedRows(), 0);
}

TEST(BoardGeometryTest, NeighboursFollowTheOddRowShift) {
    struct Case {
        int row, col;
        std::vector<BoardCell> sameRowFirst;
    } cases[] = {
        {2, 4, {{2, 3}, {2, 5}, {1, 3}, {1, 4}, {3, 3}, {3, 4}}},
        {3, 4, {{3, 3}, {3, 5}, {2, 4}, {2, 5}, {4, 4}, {4, 5}}},
        {0, 0, {{0, 1}, {1, 0}}},
        {0, 10, {{0, 9}, {1, 9}}},
        {1, 9, {{1, 8}, {0, 9}, {0, 10}, {2, 9}, {2, 10}}},
        {99, 5, {{99, 4}, {99, 6}, {98, 5}, {98, 6}}},
        {1, 10, {}},
    };
    for (const Case& c : cases) {
        BoardCell out[6];
        // Edge cells have fewer than six neighbours and a non-cell has none, so only the first
        // `count` entries may be read.
        const int count = BoardGeometry::neighbours(c.row, c.col, out);
        EXPECT_EQ(std::vector<BoardCell>(out, out + count), c.sameRowFirst)
            << c.row << "," << c.col;
        // Above first is the same set: the two cells above, the row, the two below.
        const int upCount = BoardGeometry::neighboursUpFirst(c.row, c.col, out);
        // Three passes keep the order within a row: for (2, 4) they give (1, 3), (1, 4), (2, 3),
        // (2, 5), (3, 3), (3, 4).
        std::vector<BoardCell> expected;
        for (const BoardCell& cell : c.sameRowFirst) {
            if (cell.row < c.row) expected.push_back(cell);
        }
        for (const BoardCell& cell : c.sameRowFirst) {
            if (cell.row == c.row) expected.push_back(cell);
        }
        for (const BoardCell& cell : c.sameRowFirst) {
            if (cell.row > c.row) expected.push_back(cell);
        }
        EXPECT_EQ(std::vector<BoardCell>(out, out + upCount), expected) << c.row << "," << c.col;
    }
}

TEST(BoardGeometryTest, CentresAFullRowWithOnePointGaps) {
    // 40-point bubbles in a 480-wide window: 11 bubbles and 10 gaps leave 15 each side.
    const BoardGeometry geometry = BoardGeometry::forWindow(40, 480, 800);
    EXPECT_FLOAT_EQ(geometry.margin, 15);
    // Three touching bubbles form a triangle of side 40 and half base 20, so the pitch is sqrt(40
    // * 40 - 20 * 20), about 34.64.
    EXPECT_FLOAT_EQ(geometry.rowPitch, static_cast<float>(std::sqrt(1200.0)));
    const BoardPoint first = geometry.centre(0, 0);
    EXPECT_FLOAT_EQ(first.x, 35);
    EXPECT_FLOAT_EQ(first.y, 800 - 20 - BoardGeometry::TOP_MARGIN);
    // Ten steps of 41 from 35 reach 445, which mirrors the first centre.
    EXPECT_FLOAT_EQ(geometry.centre(0, 10).x, 480 - 35);
    // An odd row is half a bubble to the right and one gap lower.
    const BoardPoint odd = geometry.centre(1, 0);
    // The shift is 20, half a bubble without the gap: 35 + 20 = 55.
    EXPECT_FLOAT_EQ(odd.x, 55);
    EXPECT_FLOAT_EQ(odd.y, first.y - geometry.rowPitch - 1);
}

TEST(ScoreMathTest, AddsWithoutWrapping) {
    EXPECT_EQ(saturatingAdd(2, 3), 5);
    EXPECT_EQ(saturatingAdd(INT_MAX - 1, 50), INT_MAX);
    EXPECT_EQ(saturatingAdd(INT_MIN + 1, -50), INT_MIN);
    // Numbers of opposite sign cannot overflow, so the plain sum stands.
    EXPECT_EQ(saturatingAdd(INT_MAX, INT_MIN), -1);
    EXPECT_EQ(saturatingTimes(15, 3), 45);
    EXPECT_EQ(saturatingTimes(INT_MAX / 2, 3), INT_MAX);
    // The clamp follows the sign of the product: about -4.29 billion stops at INT_MIN.
    EXPECT_EQ(saturatingTimes(-(INT_MAX / 2), 4), INT_MIN);
}

TEST(ScoreMathTest, ABubblesPointsGrowWithItsComboAndTheFrenzysOwn) {
    const struct {
        int combo, frenzyCombo;
        bool frenzy;
        int points;
    } cases[] = {
        {0, 0, false, 10}, {1, 1, false, 10}, {2, 0, false, 15},
        {4, 0, false, 25}, {4, 3, false, 25}, {4, 3, true, 35},
        {1, 1, true, 10},  {0, 2, true, 15},  {INT_MAX, 2, true, INT_MAX},
    };
    for (const auto& c : cases) {
        // Ten points, plus five for each combo step past the first; a frenzy adds its own combo
        // the same way. Combo 4 with frenzy combo 3 gives 10 + 15 + 10 = 35, or 25 outside a
        // frenzy. Zero counts like one, and a huge combo stops at INT_MAX.
        EXPECT_EQ(ComboPoints::of(c.combo, c.frenzyCombo, c.frenzy), c.points)
            << c.combo << " " << c.frenzyCombo << " " << c.frenzy;
    }
}

}  // namespace
