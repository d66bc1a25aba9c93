#pragma once

#include "board/model/BoardTypes.h"

// Where the cells are and which cells touch. Cell centres are in the bubble
// layer's space: row 0 hangs TOP_MARGIN plus half a bubble below the top of
// the window, odd rows sit half a bubble to the right, and neighbouring
// bubbles keep a one-point gap.
struct BoardGeometry {
    // The top row's centres lie this far, plus half a bubble, below the top edge.
    static constexpr float TOP_MARGIN = 60;

    float diameter = 0;
    float rowPitch = 0;
    float margin = 0;
    float windowHeight = 0;

    // The geometry of bubbles `diameter` wide in a window of that size: a
    // full even row of 11 bubbles and its 10 gaps is centred.
    static BoardGeometry forWindow(float diameter, float windowWidth, float windowHeight);
    // The distance between row centres of bubbles `diameter` wide, less the gap.
    static float rowPitchOf(float diameter);

    // Centre of a cell; any integers accepted.
    BoardPoint centre(int row, int col) const;

    // Whether (row, col) is a cell (column 10 of an odd row is not).
    static bool isCell(int row, int col);
    // The cells touching (row, col), same row first: left, right, up-left,
    // up-right, down-left, down-right; returns how many (0..6).
    static int neighbours(int row, int col, BoardCell out[6]);
    // The same cells above first: up-left, up-right, left, right, down-left,
    // down-right; returns how many (0..6).
    static int neighboursUpFirst(int row, int col, BoardCell out[6]);
};

// Inline: the board's searches ask these for every cell they visit.
inline bool BoardGeometry::isCell(int row, int col) {
    if (row < 0 || row >= PAOPAO_ROW_MAX || col < 0) return false;
    const int cols = row % 2 == 0 ? PAOPAO_COL_MAX : PAOPAO_COL_MAX - 1;
    return col < cols;
}

inline int BoardGeometry::neighbours(int row, int col, BoardCell out[6]) {
    if (!isCell(row, col)) return 0;
    // An odd row sits half a bubble to the right, so its diagonal
    // neighbours are shifted one column compared to an even row's.
    const int shift = row % 2 == 0 ? -1 : 0;
    const BoardCell candidates[6] = {
        {row, col - 1},         {row, col + 1},
        {row - 1, col + shift}, {row - 1, col + shift + 1},
        {row + 1, col + shift}, {row + 1, col + shift + 1},
    };
    int count = 0;
    for (const BoardCell& cell : candidates) {
        if (isCell(cell.row, cell.col)) out[count++] = cell;
    }
    return count;
}

inline int BoardGeometry::neighboursUpFirst(int row, int col, BoardCell out[6]) {
    if (!isCell(row, col)) return 0;
    const int shift = row % 2 == 0 ? -1 : 0;
    const BoardCell candidates[6] = {
        {row - 1, col + shift}, {row - 1, col + shift + 1}, {row, col - 1},
        {row, col + 1},         {row + 1, col + shift},     {row + 1, col + shift + 1},
    };
    int count = 0;
    for (const BoardCell& cell : candidates) {
        if (isCell(cell.row, cell.col)) out[count++] = cell;
    }
    return count;
}
