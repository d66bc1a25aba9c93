#pragma once

#include <vector>

#include "board/model/BoardGrid.h"

// The colour detonator: it takes every bubble in view of one plain colour.
struct ColourDetonator {
    // Only the plain colours are chosen (clouded bubbles and specials lie above).
    static constexpr int TYPE_MAX = 20;
    static bool isChosen(int type) { return type >= 1 && type <= TYPE_MAX; }

    // The bubbles of `type` whose centres lie below `top` less `radius`,
    // rows from the bottom and columns from the left: the order the chain
    // of lightning takes them in. Cell centres come from `pointOf(row, col)`.
    template <typename PointOf>
    static std::vector<BoardCell> targets(const BoardGrid& grid, PointOf&& pointOf, int type,
                                          float top, float radius) {
        std::vector<BoardCell> cells;
        if (!isChosen(type)) return cells;
        for (int row = PAOPAO_ROW_MAX - 1; row >= 0; --row) {
            for (int col = 0; col < PAOPAO_COL_MAX; ++col) {
                if (grid.typeAt(row, col) != type) continue;
                if (!(pointOf(row, col).y < top - radius)) continue;
                cells.push_back(BoardCell{row, col});
            }
        }
        return cells;
    }
};
