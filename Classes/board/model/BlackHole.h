#pragma once

#include "board/model/BoardTypes.h"

// A black hole swallows the shots that touch it and explodes once it holds
// enough of them.
struct BlackHole {
    static constexpr int EXPLODE_COUNT = 3;
    // A rainbow bubble counts as this many shots.
    static constexpr int RAINBOW_COUNTS = 3;

    // What the hole holds after swallowing a shot of `shotType`.
    static int afterSwallowing(int held, int shotType) {
        return held + (shotType == Paopao_Caihong ? RAINBOW_COUNTS : 1);
    }
    static bool explodes(int held) { return held >= EXPLODE_COUNT; }
};
