#pragma once

#include <vector>

#include "board/model/BoardGrid.h"

// The searches that decide what leaves the board. Each returns the cells it
// found in the order the board takes them; none changes the grid.
namespace BoardSearch {

// The bubbles of exactly the start cell's type joined to it, the start cell
// first, each neighbour searched in turn above first (up-left, up-right,
// left, right, down-left, down-right) before the next. Empty when the start
// cell is empty.
std::vector<BoardCell> sameGroup(const BoardGrid& grid, BoardCell start);

// What a rainbow bubble landed at `landed` takes: for each neighbour in turn
// (above first), the group of exactly that neighbour's type joined to it.
// Birds and the cat are never taken, nor is the landed cell; a cell joins
// one group only.
std::vector<BoardCell> rainbowReach(const BoardGrid& grid, BoardCell landed);

// The bubbles that no longer hang from an anchor, rows from the top and
// columns from the left: the anchors are the top row's bubbles, or, in a
// wheel level, the cat's cell alone.
std::vector<BoardCell> unanchored(const BoardGrid& grid, bool wheel, BoardCell cat);

// Calls `visit(cell)` once for every cell joined to `start` through cells
// where `occupied(row, col)` holds, the start first; nothing when the start
// is not an occupied cell. The caller says what is occupied, so the scene
// walks its own cells without copying them into a grid first.
template <typename Occupied, typename Visit>
void forEachJoined(BoardCell start, Occupied&& occupied, Visit&& visit) {
    if (!BoardGeometry::isCell(start.row, start.col) || !occupied(start.row, start.col)) return;
    bool seen[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    // Each cell is stacked once (marked as it is stacked): a full board fits.
    BoardCell pending[PAOPAO_ROW_MAX * PAOPAO_COL_MAX];
    int count = 0;
    seen[start.row][start.col] = true;
    pending[count++] = start;
    while (count > 0) {
        const BoardCell cell = pending[--count];
        visit(cell);
        BoardCell next[6];
        const int around = BoardGeometry::neighbours(cell.row, cell.col, next);
        for (int i = 0; i < around; ++i) {
            const BoardCell& joined = next[i];
            if (seen[joined.row][joined.col] || !occupied(joined.row, joined.col)) continue;
            seen[joined.row][joined.col] = true;
            pending[count++] = joined;
        }
    }
}

// How many of the six places around the cell hold no bubble (places outside
// the board count as empty): all six free a wheel level's cat.
int emptyAround(const BoardGrid& grid, BoardCell cell);
constexpr int CAT_FREE_EMPTY = 6;

}  // namespace BoardSearch
