/*
 * Walks the grid's neighbour links to decide which bubbles go together. Matching by colour runs
 * through gather, whose seen table lets several walks share one result without repeats. Hanging is
 * found the other way round: everything joined to an anchor is marked held, and the occupied cells
 * left over are loose. The grid is only read, so the caller removes the returned cells itself.
 */
#include "board/model/BoardSearch.h"

#include <algorithm>

namespace {

using Seen = bool[PAOPAO_ROW_MAX][PAOPAO_COL_MAX];

// Depth first, neighbours above first, each cell taken when first reached:
// the order a recursive walk would give, without its depth on a full board.
void gather(const BoardGrid& grid, BoardCell start, int type, Seen& seen,
            std::vector<BoardCell>& out) {
    std::vector<BoardCell> pending{start};
    while (!pending.empty()) {
        const BoardCell cell = pending.back();
        pending.pop_back();
        // A cell can be stacked by several neighbours before it is taken, so it is tested again
        // here. Marking it when stacked instead would change the depth-first order.
        if (seen[cell.row][cell.col] || !grid.isOccupied(cell.row, cell.col) ||
            grid.typeAt(cell.row, cell.col) != type) {
            continue;
        }
        seen[cell.row][cell.col] = true;
        out.push_back(cell);
        BoardCell next[6];
        const int count = BoardGeometry::neighboursUpFirst(cell.row, cell.col, next);
        // Stacked backwards because the last one in comes out first: up-left is then walked before
        // up-right.
        for (int i = count - 1; i >= 0; --i) {
            if (!seen[next[i].row][next[i].col]) pending.push_back(next[i]);
        }
    }
}

}  // namespace

namespace BoardSearch {

std::vector<BoardCell> sameGroup(const BoardGrid& grid, BoardCell start) {
    std::vector<BoardCell> group;
    if (!grid.isOccupied(start.row, start.col)) return group;
    const int type = grid.typeAt(start.row, start.col);
    Seen seen = {};
    gather(grid, start, type, seen, group);
    return group;
}

std::vector<BoardCell> rainbowReach(const BoardGrid& grid, BoardCell landed) {
    std::vector<BoardCell> reached;
    if (!BoardGeometry::isCell(landed.row, landed.col)) return reached;
    Seen seen = {};
    // Marked before any walk, so the landed bubble is neither returned nor used as a bridge
    // between groups.
    seen[landed.row][landed.col] = true;
    BoardCell next[6];
    const int count = BoardGeometry::neighboursUpFirst(landed.row, landed.col, next);
    for (int i = 0; i < count; ++i) {
        const int type = grid.typeAt(next[i].row, next[i].col);
        if (!grid.isOccupied(next[i].row, next[i].col) || type == Paopao_Cat ||
            type == Paopao_Niao) {
            continue;
        }
        // The shared seen table makes a second neighbour of an already gathered group add nothing.
        gather(grid, next[i], type, seen, reached);
    }
    return reached;
}

std::vector<BoardCell> unanchored(const BoardGrid& grid, bool wheel, BoardCell cat) {
    Seen held = {};
    auto hold = [&](BoardCell anchor) {
        // An anchor reached from an earlier one is skipped, so a fully joined top row is walked
        // once, not eleven times.
        if (!BoardGeometry::isCell(anchor.row, anchor.col) || held[anchor.row][anchor.col]) return;
        forEachJoined(
            anchor, [&grid](int row, int col) { return grid.isOccupied(row, col); },
            [&held](BoardCell cell) { held[cell.row][cell.col] = true; });
    };
    // In a wheel level the top row holds nothing by itself; if the cat's cell is empty, every
    // bubble comes back as loose.
    if (wheel) {
        hold(cat);
    } else {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) hold({0, col});
    }
    std::vector<BoardCell> loose;
    for (int row = 0; row < PAOPAO_ROW_MAX; ++row) {
        for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
            if (grid.isOccupied(row, col) && !held[row][col]) loose.push_back({row, col});
        }
    }
    return loose;
}

int emptyAround(const BoardGrid& grid, BoardCell cell) {
    BoardCell next[6];
    const int count = BoardGeometry::neighbours(cell.row, cell.col, next);
    // Places off the board start as empty: cell (0, 0) has two neighbours, so the count begins at
    // 4.
    int empty = 6 - count;
    for (int i = 0; i < count; ++i) {
        if (!grid.isOccupied(next[i].row, next[i].col)) ++empty;
    }
    return empty;
}

}  // namespace BoardSearch
