#pragma once

#include "shell/GameConstants.h"

// The per-level tables, indexed by level - 1. Inline constants: every reader
// sees the one definition. Readers holding a stored level number go through
// LevelTables' checked getters instead of indexing directly.

// Laid out eleven (scores: eight) levels to a row.
// clang-format off

// Background picture number of each level ("mission0<n>.png").
inline constexpr int level_backIndexID[MAP_LV_MAX] = {
    1, 1, 3, 3, 2, 2, 1, 1, 1, 1, 1,
    1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2,
    2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3,
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
};

// Bubbles to shoot on each level.
inline constexpr int level_fashePaopaoNum[MAP_LV_MAX] = {
    20, 20, 18, 9, 18, 16, 20, 20, 15, 19, 13,
    33, 30, 10, 41, 35, 18, 14, 22, 13, 21, 28,
    31, 22, 37, 29, 29, 19, 45, 22, 17, 20, 15,
    25, 39, 40, 27, 75, 24, 44, 34, 45, 12, 13,
    18, 34, 60, 47, 30, 28, 11, 45, 45, 20, 33,
};

// Prop offered in the third slot of the pre-level window (PropType, -1 none).
inline constexpr int m_stage_prop[MAP_LV_MAX] = {
    -1, -1, -1, -1, 0, 0, 1, 1, 4, 4, 4,
    2, 2, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
    5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5,
};

// Game mode of each level (GameMode).
inline constexpr int m_stage_mode[MAP_LV_MAX] = {
    0, 0, 0, 2, 2, 0, 0, 0, 2, 0, 1,
    1, 0, 2, 0, 1, 0, 0, 2, 0, 1, 2,
    0, 2, 0, 0, 1, 2, 0, 1, 2, 1, 0,
    0, 2, 2, 0, 1, 2, 1, 0, 1, 2, 0,
    2, 1, 1, 0, 2, 1, 2, 0, 1, 2, 0,
};

// Scores for one, two and three stars; three stars fill the progress bar.
// Level 40's one-star score lies above its three-star score, as designed.
inline constexpr float m_stage_xing1[MAP_LV_MAX] = {
    7200.0f, 7500.0f, 12000.0f, 650.0f, 12800.0f, 40000.0f, 4000.0f, 8000.0f,
    12800.0f, 12800.0f, 13600.0f, 13600.0f, 24000.0f, 4000.0f, 40000.0f, 8000.0f,
    12000.0f, 16000.0f, 3200.0f, 144000.0f, 7200.0f, 3200.0f, 16000.0f, 4000.0f,
    25600.0f, 56000.0f, 64000.0f, 4000.0f, 20000.0f, 8000.0f, 4800.0f, 8000.0f,
    6400.0f, 28000.0f, 6400.0f, 1600.0f, 24000.0f, 48000.0f, 6000.0f, 480000.0f,
    1600.0f, 2400.0f, 4000.0f, 10000.0f, 560.0f, 2400.0f, 40000.0f, 16000.0f,
    3200.0f, 4000.0f, 4800.0f, 12000.0f, 24000.0f, 400.0f, 5600.0f,
};

inline constexpr float m_stage_xing2[MAP_LV_MAX] = {
    16800.0f, 15000.0f, 14400.0f, 3000.0f, 19200.0f, 56000.0f, 24000.0f, 40000.0f,
    17600.0f, 40000.0f, 33600.0f, 27200.0f, 48000.0f, 13600.0f, 48000.0f, 24000.0f,
    24000.0f, 32000.0f, 16000.0f, 168000.0f, 14400.0f, 9600.0f, 40000.0f, 20000.0f,
    33600.0f, 88000.0f, 88000.0f, 11200.0f, 40000.0f, 56000.0f, 6400.0f, 32000.0f,
    16000.0f, 96000.0f, 8000.0f, 9600.0f, 48000.0f, 72000.0f, 32000.0f, 96000.0f,
    13920.0f, 19200.0f, 20000.0f, 24000.0f, 1600.0f, 12000.0f, 80000.0f, 32000.0f,
    6400.0f, 20000.0f, 6400.0f, 32000.0f, 32000.0f, 3600.0f, 16800.0f,
};

inline constexpr float m_stage_xing3[MAP_LV_MAX] = {
    24000.0f, 30000.0f, 18000.0f, 5000.0f, 25600.0f, 96000.0f, 28800.0f, 48000.0f,
    32000.0f, 51200.0f, 44800.0f, 40000.0f, 64000.0f, 16000.0f, 57600.0f, 32000.0f,
    36000.0f, 44000.0f, 19200.0f, 192000.0f, 25600.0f, 14400.0f, 60000.0f, 28000.0f,
    51200.0f, 96000.0f, 96000.0f, 14400.0f, 44800.0f, 64000.0f, 9600.0f, 36000.0f,
    38400.0f, 128000.0f, 14400.0f, 10400.0f, 80000.0f, 80000.0f, 48000.0f, 128000.0f,
    25600.0f, 40000.0f, 24000.0f, 36000.0f, 5600.0f, 19200.0f, 120000.0f, 48000.0f,
    16000.0f, 24000.0f, 16000.0f, 56000.0f, 96000.0f, 6800.0f, 24000.0f,
};

// clang-format on

// Range-checked reads of the tables: an index outside 0..MAP_LV_MAX-1 is
// logged and answered with the first level's entry.
class LevelTables {
public:
    static bool isValidIndex(int index) { return index >= 0 && index < MAP_LV_MAX; }

    static int getBackIndexID(int index);
    static int getFashePaopaoNum(int index);
    static int getStageProp(int index);
    static int getStageMode(int index);
    static float getStageXing1(int index);
    static float getStageXing2(int index);
    static float getStageXing3(int index);

private:
    // index when valid, else 0 after logging which table was asked.
    static int checkedIndex(const char* table, int index);
};
