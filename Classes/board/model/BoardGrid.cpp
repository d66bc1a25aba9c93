/*
 * Writes the type and occupancy arrays together, so an unoccupied cell has type Paopao_Kong. The
 * reverse does not hold: an empty shell is occupied with that same type.
 */
#include "board/model/BoardGrid.h"

bool BoardGrid::place(int row, int col, int type) {
    if (!BoardGeometry::isCell(row, col) || type < Paopao_Kong || type > PAOPAO_CODE_MAX) {
        return false;
    }
    types_[row][col] = type;
    occupied_[row][col] = true;
    return true;
}

int BoardGrid::take(int row, int col) {
    if (!BoardGeometry::isCell(row, col)) return Paopao_Kong;
    const int type = types_[row][col];
    types_[row][col] = Paopao_Kong;
    occupied_[row][col] = false;
    return type;
}

void BoardGrid::clear() { *this = BoardGrid(); }

// Counts rows, not depth: bubbles in rows 0 and 4 alone give 2.
int BoardGrid::occupiedRows() const {
    int rows = 0;
    for (const auto& row : occupied_) {
        for (bool occupied : row) {
            if (occupied) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}
