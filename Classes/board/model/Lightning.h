#pragma once

#include <vector>

#include "board/model/BoardEffect.h"
#include "board/model/BoardGrid.h"

// Lightning bubbles and clouds: what a landing sets off beside it, and what
// the bolt of a lightning bubble does to its row.
struct Lightning {
    // The clouds beside (row, col), above first: each blows away.
    static std::vector<BoardEffect> cloudsBeside(const BoardGrid& grid, BoardCell cell);
    // The lightning bubbles beside (row, col), above first: each is set off.
    static std::vector<BoardEffect> setOffBeside(const BoardGrid& grid, BoardCell cell);
    // The bolt of the lightning bubble of `at`: that bubble bursts first
    // (when it still is one), then its row from the left, where birds are
    // freed, the cat stays and every other bubble bursts; last the clouds of
    // the row above blow away. Nothing for a row off the board.
    static std::vector<BoardEffect> strike(const BoardGrid& grid, BoardCell at);
};
