#pragma once

#include "board/model/BoardGeometry.h"
#include "board/model/BoardTypes.h"

// The cells of the board: whether each holds a bubble, and its type. A
// bubble of type 0 is an empty shell: it holds its cell like any other.
// Places outside the board read as empty and cannot be written.
class BoardGrid {
public:
    // The bubble's type; 0 for an empty cell and for an empty shell.
    int typeAt(int row, int col) const {
        return BoardGeometry::isCell(row, col) ? types_[row][col] : Paopao_Kong;
    }
    bool isOccupied(int row, int col) const {
        return BoardGeometry::isCell(row, col) && occupied_[row][col];
    }
    bool isEmptyCell(int row, int col) const {
        return BoardGeometry::isCell(row, col) && !occupied_[row][col];
    }

    // Puts a bubble of `type` (0..PAOPAO_CODE_MAX) in the cell, replacing
    // what was there; false, and nothing changes, for any other type or a
    // place that is not a cell.
    bool place(int row, int col, int type);
    // Empties the cell; the type that was there (0 when none).
    int take(int row, int col);
    void clear();
    // How many rows hold at least one bubble.
    int occupiedRows() const;

private:
    int types_[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
    bool occupied_[PAOPAO_ROW_MAX][PAOPAO_COL_MAX] = {};
};
