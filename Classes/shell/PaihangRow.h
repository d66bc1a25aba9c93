#pragma once

#include <string>

// One leaderboard row as the leaderboard service sends it.
struct PaihangRow {
    std::string name;  // UTF-8
    int score = 0;
    int rank = 0;
};
