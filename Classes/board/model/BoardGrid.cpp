#include "board/model/BoardGrid.h"

bool BoardGrid::place(int row, int col, int type) {
    if (!BoardGeometry::isCell(row, col) || type <= Paopao_Kong || type > PAOPAO_CODE_MAX) {
        return false;
    }
    types_[row][col] = type;
    return true;
}

int BoardGrid::take(int row, int col) {
    if (!BoardGeometry::isCell(row, col)) return Paopao_Kong;
    const int type = types_[row][col];
    types_[row][col] = Paopao_Kong;
    return type;
}

void BoardGrid::clear() {
    for (auto& row : types_) {
        for (int& type : row) type = Paopao_Kong;
    }
}

int BoardGrid::occupiedRows() const {
    int rows = 0;
    for (const auto& row : types_) {
        for (int type : row) {
            if (type != Paopao_Kong) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}
