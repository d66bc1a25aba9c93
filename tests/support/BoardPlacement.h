#pragma once

// Bubbles put on an open level board by hand, as a level file would have
// placed them: the board tests, the runner's tests and the benches share it.

#include "board/GameLayer.h"
#include "board/PaopaoBig.h"

namespace boardtest {

// Empties every cell, taking its bubble off the bubble layer.
inline void clearBoard(GameLayer& layer) {
    for (auto& row : layer.m_paopaoBoard) {
        for (PaopaoBig*& cell : row) {
            if (cell) cell->removeFromParent();
            cell = nullptr;
        }
    }
}

// A bubble of `type` in (row, col), on the bubble layer at the cell's centre;
// null outside the board's array or when the bubble cannot be made. Column 10
// of an odd row is accepted: tests use it to show it is never counted.
inline PaopaoBig* place(GameLayer& layer, int row, int col, int type) {
    if (row < 0 || row >= PAOPAO_ROW_MAX || col < 0 || col >= PAOPAO_COL_MAX) return nullptr;
    PaopaoBig* bubble = PaopaoBig::initWithType(static_cast<Paopao_Type>(type));
    if (!bubble) return nullptr;
    bubble->setPaopaoRowAndCol(row, col);
    bubble->setPosition(layer.getPointByRowAndCol(row, col));
    layer.m_paopaoLayer->addChild(bubble);
    layer.m_paopaoBoard[row][col] = bubble;
    return bubble;
}

}  // namespace boardtest
