#pragma once

#include "board/model/BoardTypes.h"

// What a special does to one cell, and the type of the bubble there when it
// was found. The operations that find effects return them in the order the
// board plays them, on the grid as it was: the player of a list passes over a
// cell an earlier effect has already emptied.
struct BoardEffect {
    enum class Kind {
        BURSTS,              // the bubble bursts and scores
        BURSTS_BLACK_HOLE,   // a black hole bursts with its own explosion
        FREES_BIRD,          // a bird is freed in place
        SETS_OFF_LIGHTNING,  // a lightning bubble starts its flash
        BLOWS_CLOUD,         // the cloud over a colour blows away
    };

    BoardCell cell;
    int type = Paopao_Kong;
    Kind kind = Kind::BURSTS;

    friend bool operator==(const BoardEffect&, const BoardEffect&) = default;
};
