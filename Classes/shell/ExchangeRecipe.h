#pragma once

#include "shell/GameConstants.h"

// Egg items traded for one prop. A pair whose itemId is -1 is empty (its count
// is -1 as well).
struct ExchangeRecipe {
    int itemId[EXCHANGE_RECIPE_PAIRS];
    int itemNum[EXCHANGE_RECIPE_PAIRS];
};
