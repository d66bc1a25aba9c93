#pragma once

#include <string>

#include "shell/PaihangRow.h"

// The leaderboard block of one run. Answers overwrite only what they carry, so
// rows an answer leaves out keep earlier values or these defaults.
struct PaihangInfo {
    int nextRank = 0;
    int nextScore = 0;
    int nextAdd = 0;
    int nextOver = 0;
    std::string title;
    int timer = 0;
    PaihangRow my;
    PaihangRow top[3] = {{"", 0, 0}, {"", 0, 0}, {"XXX", 0, 0}};
    PaihangRow range[3] = {{"XXX", 0, 0}, {"XXX", 0, 0}, {"XXX", 0, 0}};
};
