/*
 * Checks the board searches on small grids drawn as text. Results are compared as "row,col" text,
 * so the order of the cells counts too, except in the forEachJoined test. Even rows hold 11 cells
 * and odd rows 10, shifted half a cell to the right, which decides which cells touch.
 */
#include "board/model/BoardSearch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "GridPicture.h"

namespace {

// The search goes depth first: from 0,1 it takes 0,0, follows that to 1,0, and only then comes
// back for 0,2. An empty start cell gives an empty group, not a group of empty cells.
TEST(BoardSearchTest, SameGroupJoinsExactlyOneTypeInSearchOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        BoardCell start;
        std::string group;
    } cases[] = {
        {"the left branch is followed down before the right",
         {"RRR.", " R..."},
         {0, 1},
         "0,1 0,0 1,0 0,2"},
        {"a cloud over red is not red", {"RCR"}, {0, 0}, "0,0"},
        {"specials join only their own type", {"SS.R", " SR.."}, {1, 0}, "1,0 0,0 0,1"},
        {"the search goes round a corner downwards",
         {"R....", " R...", "R...."},
         {0, 0},
         "0,0 1,0 2,0"},
        {"empty start", {"R.R"}, {0, 1}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cellsText(BoardSearch::sameGroup(gridOf(c.rows), c.start)), c.group) << c.what;
    }
}

TEST(BoardSearchTest, SameGroupReachesAWholeBoardWithoutRecursing) {
    BoardGrid grid;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) grid.place(row, col, Paopao_Lan);
    }
    // The start is in the last row, so the group has to climb through 100 rows. Column 10 does not
    // exist in odd rows, so the loop's place() there adds nothing to the 1050 cells.
    EXPECT_EQ(BoardSearch::sameGroup(grid, {99, 0}).size(), 50u * 11 + 50u * 10);
}

// The landed cell itself is not in the result. In the first case 1,1 leads on to the blues at 0,2
// and 0,3, which do not touch the rainbow bubble.
TEST(BoardSearchTest, RainbowTakesEachNeighboursGroupButNoBirdOrCat) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        BoardCell landed;
        std::string reached;
    } cases[] = {
        {"two colours, above first", {"RRBB", " WB.."}, {1, 0}, "0,0 0,1 1,1 0,2 0,3"},
        {"birds and the cat stay", {"NK.", " W.."}, {1, 0}, ""},
        {"one group joined from two sides is taken once",
         {"RRR", " WR."},
         {1, 0},
         "0,0 0,1 0,2 1,1"},
        {"a lightning bubble is taken (it goes off)", {"S.", " W."}, {1, 0}, "0,0"},
    };
    for (const Case& c : cases) {
        BoardGrid grid = gridOf(c.rows);
        EXPECT_EQ(cellsText(BoardSearch::rainbowReach(grid, c.landed)), c.reached) << c.what;
    }
}

// Without a wheel row 0 holds the rest; on a wheel the cat's cell does, so even 0,0 falls. In the
// chain case 2,2 is loose because 1,0 touches 2,0 and 2,1 below it, but not 2,2.
TEST(BoardSearchTest, UnanchoredIsWhatNoLongerHangs) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool wheel;
        BoardCell cat;
        std::string loose;
    } cases[] = {
        {"all hanging", {"R.B", " RB."}, false, {}, ""},
        {"an island below the top row drops, specials alike",
         {"R....", " .....", "..NH.", " .S..."},
         false,
         {},
         "2,2 2,3 3,1"},
        {"a chain to the top holds everything on it",
         {"R....", " R....", "..R.."},
         false,
         {},
         "2,2"},
        {"wheel: only the cat holds", {"R....", " .....", "..RK.", " ....."}, true, {2, 3}, "0,0"},
        {"wheel without a cat drops all", {"R.R"}, true, {5, 5}, "0,0 0,2"},
        {"a cat cell off the board holds nothing", {"R"}, true, {PAOPAO_ROW_MAX, 0}, "0,0"},
        {"empty shells hold what hangs from them", {"o", " o", "R"}, false, {}, ""},
    };
    for (const Case& c : cases) {
        BoardGrid grid = gridOf(c.rows);
        EXPECT_EQ(cellsText(BoardSearch::unanchored(grid, c.wheel, c.cat)), c.loose) << c.what;
    }
}

// 2,3 is occupied but touches none of the four joined cells, so it is left out. Row 1 ends at
// column 9, so {1, 10} is off the board and, like the empty {2, 0}, starts no visit.
TEST(BoardSearchTest, ForEachJoinedVisitsEachJoinedCellOnceStartFirst) {
    const BoardGrid grid = gridOf({"RB.", " RK", "...R"});
    auto occupied = [&grid](int row, int col) { return grid.isOccupied(row, col); };
    std::vector<BoardCell> visited;
    auto visit = [&visited](BoardCell cell) { visited.push_back(cell); };
    BoardSearch::forEachJoined({1, 1}, occupied, visit);
    ASSERT_EQ(visited.size(), 4u);
    EXPECT_EQ(visited[0], (BoardCell{1, 1}));
    for (const BoardCell& cell : {BoardCell{0, 0}, BoardCell{0, 1}, BoardCell{1, 0}}) {
        EXPECT_EQ(std::count(visited.begin(), visited.end(), cell), 1)
            << cell.row << "," << cell.col;
    }
    visited.clear();
    BoardSearch::forEachJoined({2, 0}, occupied, visit);
    BoardSearch::forEachJoined({1, 10}, occupied, visit);
    EXPECT_TRUE(visited.empty());
}

// For 0,1 the four neighbours beside and below are taken, and the two places above row 0 make the
// 2.
TEST(BoardSearchTest, EmptyAroundCountsPlacesOffTheBoardAsEmpty) {
    struct Case {
        std::vector<std::string> rows;
        BoardCell cell;
        int empty;
    } cases[] = {
        {{"RRR", " RR."}, {0, 1}, 2},
        {{"K"}, {0, 0}, 6},
        {{"...", " RK.", "..."}, {1, 1}, 5},
        {{".RR.", " RKR.", ".RR."}, {1, 1}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoardSearch::emptyAround(gridOf(c.rows), c.cell), c.empty)
            << cellsText(std::vector{c.cell});
    }
}

}  // namespace
